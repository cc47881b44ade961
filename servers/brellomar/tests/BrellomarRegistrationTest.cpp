// Brellomar's registration in the test prefix, through the suite every server shares.
#include "com/tests/ServerRegistrationSuite.h"

namespace com_test {

INSTANTIATE_TEST_SUITE_P(
    Brellomar, ServerRegistration,
    ::testing::Values(ServerIdentity{
        L"Brellomar.BrellomarSvr", L"BrellomarSvr Class", L"Brellomar",
        L"{12150B6C-8054-4D42-95F1-2D10A1B8543F}", L"{1FB020D7-6753-49D7-BD77-EDF4022CA77B}",
        L"{D48E2B20-3544-46CE-B608-13B39D85B668}", L"{5DAF2D4D-531D-4AD9-A384-A3B5D6016EFF}", L"0",
        TAVIK_DIST_DIR L"\\Brellomar.dll"}));

} // namespace com_test
