/*
 * Counts a storage's SMS records by the state the engine decodes for each, and builds the box
 * buttons' captions from those counts.
 */
#include "SmsBoxes.h"

#include "StringUtil.h"
#include "TavikApp.h"

SmsBoxCount_s CountSmsBoxes(const RecordList& records) {
    SmsBoxCount_s counts;
    for (const RecValue& record : records) {
        SmsStatus_s status;
        CTavikApp::DecodeSmsStatus(record, status);
        // A flagged record, or a state outside 0-3, is counted as Other and left out of Total.
        if (status.Flag == 1 || status.State < 0 || status.State > 3) {
            ++counts.Other;
            continue;
        }
        int32_t* const byState[] = {&counts.State0, &counts.State1, &counts.State2,
                                    &counts.State3};
        // The state indexes the table, which is safe only because 0-3 was checked above.
        ++*byState[status.State];
        ++counts.Total;
    }
    return counts;
}

std::wstring InboxCaption(const std::wstring& name, const SmsBoxCount_s& counts) {
    // The state 1 count comes first, so counts of 2 and 5 give "Inbox (2/5)".
    return FormatString(L"%s (%d/%d)", name.c_str(), counts.State1, counts.State0);
}

std::wstring SentBoxCaption(const std::wstring& name, const SmsBoxCount_s& counts) {
    return FormatString(L"%s (%d)", name.c_str(), counts.State2);
}

std::wstring DraftBoxCaption(const std::wstring& name, const SmsBoxCount_s& counts) {
    return FormatString(L"%s (%d)", name.c_str(), counts.State3);
}
