// Sending one SMS to a list of recipients through the phone, on a worker thread.
#pragma once

#include "OperationHost.h"
#include "SmsRules.h"

// Sends the text to every recipient through the chosen SIM; kResultBadRecipients (with its two
// messages) for a recipients text that is no list of numbers, kResultSmsNotSent for one that
// names nobody or a part the phone did not send.
int SendSmsThroughMobile(IOperationHost& host, const SmsSend_s& sms);
