// The SMS page's boxes: how many records of a storage are in each state, and the captions of
// the storage and box buttons made from those counts.
//
//     const SmsBoxCount_s counts = CountSmsBoxes(list);
//     inbox.SetCaption(InboxCaption(Text(kStrInbox), counts));   // "Inbox (2/5)"
//
// A record's state and flag are those the engine decodes from its status fields
// (CTavikApp::DecodeSmsStatus); which box shows it is its SMS box.
#pragma once

#include "RecordModel.h"
#include "SmsRules.h"

#include <string>

// States 0-3 of records without a flag count in their state and in the total; flagged records
// and other states count as other.
SmsBoxCount_s CountSmsBoxes(const RecordList& records);

// "Inbox (read/unread)": the state 1 count, then the state 0 count.
std::wstring InboxCaption(const std::wstring& name, const SmsBoxCount_s& counts);
// "Sent box (n)" with the state 2 count.
std::wstring SentBoxCaption(const std::wstring& name, const SmsBoxCount_s& counts);
// "Draft box (n)" with the state 3 count.
std::wstring DraftBoxCaption(const std::wstring& name, const SmsBoxCount_s& counts);
