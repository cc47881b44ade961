// Zentabrel's registration in the test prefix, through the suite every server shares.
#include "com/tests/ServerRegistrationSuite.h"

namespace com_test {

INSTANTIATE_TEST_SUITE_P(
    Zentabrel, ServerRegistration,
    ::testing::Values(ServerIdentity{
        L"Zentabrel.ZentabrelSvr", L"ZentabrelSvr Class", L"Zentabrel",
        L"{57B4D06B-5CD7-48E8-874F-621727903149}", L"{F94C1B6A-E24E-4F13-885A-1A65D3E9E126}",
        L"{1D4E46D5-287F-4104-B84A-44962F37DA88}", L"{97E94056-C874-4A39-A107-FAC9A5FEACDD}", L"0",
        TAVIK_DIST_DIR L"\\Zentabrel.dll"}));

} // namespace com_test
