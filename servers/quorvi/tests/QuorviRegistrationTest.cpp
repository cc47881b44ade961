// Quorvi's registration in the test prefix, through the suite every server shares.
#include "com/tests/ServerRegistrationSuite.h"

namespace com_test {

// Runs the shared ServerRegistration suite once with Quorvi's identity, in the field order that
// ServerIdentity takes. It starts with ProgID Quorvi.QuorviClient and class name "QuorviClient
// Class", and ends with the built DLL's path under TAVIK_DIST_DIR.
INSTANTIATE_TEST_SUITE_P(Quorvi, ServerRegistration,
                         ::testing::Values(ServerIdentity{L"Quorvi.QuorviClient",
                                                          L"QuorviClient Class", L"Quorvi",
                                                          L"{DCB18A6A-2BB0-47CB-9100-EDBF21FCE7BA}",
                                                          L"{7ACEC0D6-5A96-413C-AEF1-C9BB055A354A}",
                                                          L"{306EBD54-7F9C-4D71-88CB-3D7736B66636}",
                                                          L"{4D07FEA9-42F0-4807-B3E0-11E21EF786C6}",
                                                          L"409", TAVIK_DIST_DIR L"\\Quorvi.dll"}));

} // namespace com_test
