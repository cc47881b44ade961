// A whole simulated phone on its line: the contents, the responder and the line, owned together
// so that a front end holds them by one pointer.
#pragma once

#include "SimLine.h"
#include "SimPhone.h"
#include "SimResponder.h"

#include <utility>

class CSimDevice {
public:
    explicit CSimDevice(CSimPhone phone = {}) : m_phone(std::move(phone)) {}
    CSimDevice(const CSimDevice&) = delete;
    CSimDevice& operator=(const CSimDevice&) = delete;

    CSimPhone& Phone() { return m_phone; }
    CSimResponder& Responder() { return m_responder; }
    CSimLine& Line() { return m_line; }

private:
    CSimPhone m_phone;
    CSimResponder m_responder{m_phone};
    CSimLine m_line{m_responder};
};
