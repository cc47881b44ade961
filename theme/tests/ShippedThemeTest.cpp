// The theme as the build ships it in the program folder, read by the program's own readers.
#include "ThemeBitmap.h"
#include "ThemeFiles.h"
#include "ThemeKeyTable.h"
#include "ThemeUtil.h"

#include "ScratchFolder.h"

#include <gtest/gtest.h>

namespace {

// The build-given folder with a trailing backslash, so file names can be appended directly.
const std::wstring kProgramFolder = std::wstring(TAVIK_DIST_DIR) + L"\\";

// Only values of these five forms name a bitmap file to load. Other keys are just checked to
// resolve.
bool IsBitmapForm(theme_test::ValueForm form) {
    using theme_test::ValueForm;
    return form == ValueForm::TitleBitmap || form == ValueForm::BodyBitmap ||
           form == ValueForm::CaptionBitmap || form == ValueForm::StripBitmap ||
           form == ValueForm::IconBitmap;
}

class ShippedTheme : public ::testing::Test {
protected:
    // A fatal failure here stops the test body from running. TearDown still runs.
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr))); }
    void TearDown() override { CoUninitialize(); }
    ScratchFolder program;
};

TEST_F(ShippedTheme, EveryStyleAndKeyTheWindowsAskForResolvesAndEveryBitmapLoads) {
    CThemeDatabase database;
    // The loader returns 0 on success.
    ASSERT_EQ(LoadThemeDatabase(kProgramFolder, DecodeWithFileCoder, database), 0);
    EXPECT_EQ(database.GetThemeName(), kProgramThemeStyle);

    // The bitmaps unpacked beside a copy of the archive, as the program unpacks them.
    ASSERT_TRUE(CopyFileW((kProgramFolder + kThemeArchiveFileName).c_str(),
                          program.File(kThemeArchiveFileName).c_str(), FALSE));
    // The unpack works on the scratch copy, so the bitmap paths read below are relative to
    // program.Path().
    ASSERT_EQ(UnpackThemeData(program.Path(), UnpackWithThemePack), 0);

    for (const theme_test::ThemedStyle& style : theme_test::kThemedStyles) {
        std::wstring fragment;
        S_XmlNodeTag position;
        ASSERT_TRUE(database.GetControlStyle(style.style, fragment, position)) << style.style;
        ThemeUtil reader;
        reader.SetStyle(fragment);
        for (const theme_test::ThemeKey& key : *style.keys) {
            int found = 0;
            const std::wstring value = reader.ReadString(key.key, &found);
            EXPECT_EQ(found, 1) << style.style << " " << key.key;
            // A key that did not resolve has already failed the check above, and it is not loaded
            // as a bitmap.
            if (found && IsBitmapForm(key.form)) {
                CThemeBitmap bitmap;
                EXPECT_TRUE(bitmap.Load(program.Path() + value)) << value;
            }
        }
    }
    // The unpacked theme folder must be removed from the scratch copy.
    DeleteThemeFolder(program.Path());
    EXPECT_FALSE(PathExists(program.File(kThemeFolderName)));
}

} // namespace
