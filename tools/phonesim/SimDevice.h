// A whole simulated phone on its line: the contents, the responder and the line, owned together
// so that a front end holds them by one pointer.
#pragma once

#include "SimLine.h"
#include "SimPhone.h"
#include "SimResponder.h"

#include <utility>

class CSimDevice {
public:
    explicit CSimDevice(CSimPhone phone = {}) : phone_(std::move(phone)) {}
    CSimDevice(const CSimDevice&) = delete;
    CSimDevice& operator=(const CSimDevice&) = delete;

    CSimPhone& Phone() { return phone_; }
    CSimResponder& Responder() { return responder_; }
    CSimLine& Line() { return line_; }

private:
    CSimPhone phone_;
    CSimResponder responder_{phone_};
    CSimLine line_{responder_};
};
