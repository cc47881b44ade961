// Result codes of Pelvarost's methods.
#pragma once

// SelectLanguage: no language library of the folder has that id and name.
constexpr long kPelvarostNoSuchLanguage = 0x4701;
