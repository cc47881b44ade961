// The field ids of a calendar record, as the phone database gives them, for the Outlook link's
// readers and writers of appointments.
#pragma once

namespace calendar_fields {

enum CalendarField {
    kSubject = 1,
    kLocation,
    kRepeat,
    kStartDate,
    kStartTime,
    kEndDate,
    kEndTime,
    kAlarm,
    kDescription,
    kCategory
};

} // namespace calendar_fields
