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

// The category of an all-day event; any other is a timed one.
constexpr int kAllDayEventCategory = 10;

// The fields of an appointment's schedule: when it takes place and how it repeats.
constexpr int kScheduleFields[] = {kRepeat, kStartDate, kStartTime, kEndDate, kEndTime, kCategory};

} // namespace calendar_fields
