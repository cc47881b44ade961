// The theme as it ships in the program folder: ThemeDb.dat decodes to the style database we
// author, which holds the style "ZAV" with every style and key the windows ask for, each value in
// its form; ThemeData.dat unpacks to the bitmaps we author, and every bitmap the database names
// is there, loads as a 24-bit bitmap of the size its window draws it at, and joins its
// surroundings without a seam or a magenta fringe.
#include "ThemeKeyTable.h"

#include "FontDesc.h"
#include "HuffmanCoder.h"
#include "ScratchFolder.h"
#include "StringUtil.h"
#include "ThemeArchiveFormat.h"
#include "ThemeFilePacker.h"
#include "XmlDocument.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace {

using theme_test::kThemedStyles;
using theme_test::ThemedStyle;
using theme_test::ThemeKey;
using theme_test::ValueForm;

// Both folders end in a backslash so that file names can be appended directly.
const std::wstring kProgramFolder = std::wstring(TAVIK_DIST_DIR) + L"\\";
const std::wstring kThemeSource = std::wstring(TAVIK_THEME_SOURCE_DIR) + L"\\";
// Every bitmap value in the database must start with this prefix, and the archive unpacks into a
// folder of this name. Dropping its length from a value yields the FilesBelow key.
const wchar_t kThemeFolderName[] = L"ThemeFile\\";
const wchar_t kStyleName[] = L"ZAV";

std::vector<std::uint8_t> ReadFileBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    // A file that cannot be opened gives an empty vector, not an error.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every file below a folder by its path relative to it ("Frame\Title.bmp"), with its bytes.
std::map<std::wstring, std::vector<std::uint8_t>> FilesBelow(const std::wstring& folder) {
    std::map<std::wstring, std::vector<std::uint8_t>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            std::wstring relative = entry.path().lexically_relative(folder).wstring();
            // Separators become backslashes so the keys match names taken from the database's
            // bitmap values.
            std::replace(relative.begin(), relative.end(), L'/', L'\\');
            files[relative] = ReadFileBytes(entry.path().wstring());
        }
    }
    return files;
}

std::set<std::wstring> NamesOf(const std::map<std::wstring, std::vector<std::uint8_t>>& files) {
    std::set<std::wstring> names;
    for (const auto& [path, bytes] : files) {
        names.insert(path);
    }
    return names;
}

// The style database as the program reads it: the chosen style, and one control style's
// fragment read by key (an empty attribute counts as missing).
class StyleDatabase {
public:
    bool Load(const std::wstring& path) {
        // Load fails when the file does not parse, when /TavikThemeDB is missing, or when no
        // ThemeStyle is named "ZAV".
        if (!doc_.Load(path) || !doc_.SeekPath(L"/TavikThemeDB")) {
            return false;
        }
        std::vector<S_XmlNodeTag> children;
        doc_.EnumChildren(children);
        for (const auto& child : children) {
            // The document has one cursor; each child is visited by moving it there before the
            // name and ThemeName are read.
            doc_.RestorePos(child);
            if (doc_.GetNodeName() == L"ThemeStyle" && doc_.GetAttrib(L"ThemeName") == kStyleName) {
                // The first matching style is kept, and later duplicates are ignored.
                style_ = child;
                return true;
            }
        }
        return false;
    }

    // The text of the style's "ControlStyle" element; none when the style is missing.
    std::optional<std::wstring> Fragment(const std::wstring& styleName) {
        // The cursor may have moved since Load or an earlier call, so each lookup starts again
        // from the remembered style.
        doc_.RestorePos(style_);
        if (!doc_.SeekPath(styleName + L"/ControlStyle")) {
            return std::nullopt;
        }
        return doc_.GetSubDoc();
    }

private:
    CXmlDocument doc_;
    S_XmlNodeTag style_;
};

class StyleFragment {
public:
    explicit StyleFragment(const std::wstring& text) { doc_.SetDoc(text); }

    std::wstring Read(const std::wstring& key) {
        // Each read starts from the fragment's root, so the order of reads does not matter. A
        // missing root, element or attribute gives an empty string.
        doc_.ResetPos();
        if (!doc_.SeekPath(L"/ControlStyle")) {
            return {};
        }
        const size_t slash = key.rfind(L'/');
        // "Title/BtnMin/Bitmap" seeks "Title/BtnMin" and reads its "Bitmap" attribute. A key with
        // no slash, or only a leading one, is read as an attribute of ControlStyle itself.
        if (slash != std::wstring::npos && slash >= 1) {
            if (!doc_.SeekPath(key.substr(0, slash))) {
                return {};
            }
            return doc_.GetAttrib(key.substr(slash + 1));
        }
        return doc_.GetAttrib(key);
    }

    int ReadInt(const std::wstring& key) { return ParseDecimal(Read(key)); }

    SIZE ReadSize(const std::wstring& key) {
        const std::vector<int> numbers = ReadNumbers(key);
        return {numbers[0], numbers[1]};
    }

    COLORREF ReadColour(const std::wstring& key) {
        const std::vector<int> numbers = ReadNumbers(key);
        return RGB(numbers[0], numbers[1], numbers[2]);
    }

private:
    std::vector<int> ReadNumbers(const std::wstring& key) {
        std::vector<std::wstring> pieces;
        // Always returns three numbers, so ReadSize uses the first two of a pair and ReadColour
        // all three; pieces past the end of the value are read through GetAtSafe.
        SplitString(Read(key), pieces, L",");
        std::vector<int> numbers;
        for (int i = 0; i < 3; ++i) {
            numbers.push_back(ParseDecimal(GetAtSafe(pieces, i)));
        }
        return numbers;
    }

    CXmlDocument doc_;
};

// The element part of a key: "Title/BtnMin" of "Title/BtnMin/Bitmap".
std::wstring ElementOf(const std::wstring& key) {
    // A key without a slash comes back whole, since rfind gives npos.
    return key.substr(0, key.rfind(L'/'));
}

bool IsDecimal(const std::wstring& text, long low, long high) {
    if (text.empty()) {
        return false;
    }
    wchar_t* end = nullptr;
    const long value = std::wcstol(text.c_str(), &end, 10);
    // The whole text must be consumed, so "12a" fails. Bounds are inclusive, and wcstol skips
    // leading white space.
    return *end == L'\0' && value >= low && value <= high;
}

bool IsNumberList(const std::wstring& text, size_t count, long low, long high) {
    std::vector<std::wstring> pieces;
    SplitString(text, pieces, L",");
    // The exact count is required: "255,0,255" is a colour, but "255,0" or "1,2,3,4" is not.
    if (pieces.size() != count) {
        return false;
    }
    for (const auto& piece : pieces) {
        if (!IsDecimal(piece, low, high)) {
            return false;
        }
    }
    return true;
}

bool IsBitmapForm(ValueForm form) {
    return form == ValueForm::TitleBitmap || form == ValueForm::BodyBitmap ||
           form == ValueForm::CaptionBitmap || form == ValueForm::StripBitmap ||
           form == ValueForm::IconBitmap;
}

bool HasForm(const std::wstring& value, ValueForm form) {
    switch (form) {
    case ValueForm::Integer:
        return IsDecimal(value, -32768, 32767);
    case ValueForm::Colour:
        return IsNumberList(value, 3, 0, 255);
    case ValueForm::Point:
        return IsNumberList(value, 2, -32768, 32767);
    case ValueForm::Font: {
        std::vector<std::wstring> pieces;
        SplitString(value, pieces, L",");
        // A font must have 14 pieces, a last piece shorter than LF_FACESIZE, and a parse that
        // gives a nonzero height and that same face name.
        const LOGFONTW font = ParseFontDesc(value);
        return pieces.size() == 14 && pieces[13].size() < LF_FACESIZE && font.lfHeight != 0 &&
               pieces[13] == font.lfFaceName;
    }
    case ValueForm::FaceName:
        return !value.empty() && value.size() < LF_FACESIZE;
    default:
        // Every bitmap form, and any form without its own case, must be a .bmp below the theme
        // folder.
        return value.rfind(kThemeFolderName, 0) == 0 && value.ends_with(L".bmp");
    }
}

// A bitmap loaded the way the windows load theme bitmaps, with its pixels at hand.
class LoadedBitmap {
public:
    explicit LoadedBitmap(const std::wstring& path)
        : bitmap_(static_cast<HBITMAP>(
                      LoadImageW(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                 LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE)),
                  &DeleteObject) {
        if (bitmap_ && GetObjectW(bitmap_.get(), sizeof(section_), &section_) != sizeof(section_)) {
            bitmap_.reset();
        }
    }

    bool Loaded() const { return bitmap_ != nullptr; }
    int Width() const { return section_.dsBmih.biWidth; }
    // A negative biHeight marks a top-down bitmap, so the height is taken as the absolute value.
    int Height() const { return std::abs(section_.dsBmih.biHeight); }
    int BitsPerPixel() const { return section_.dsBmih.biBitCount; }

    COLORREF Pixel(int x, int y) const {
        // In a bottom-up bitmap, y 0 is the last stored row. Rows are bmWidthBytes apart, padded
        // to 4 bytes, so 10 pixels at 3 bytes take 32. Reading 3 bytes per pixel needs a 24-bit
        // bitmap, and the caller keeps x and y inside Width and Height.
        const int row = section_.dsBmih.biHeight > 0 ? Height() - 1 - y : y;
        const auto* bits = static_cast<const std::uint8_t*>(section_.dsBm.bmBits) +
                           row * section_.dsBm.bmWidthBytes + x * 3;
        // Pixels are stored blue, green, red, hence the reversed order.
        return RGB(bits[2], bits[1], bits[0]);
    }

private:
    std::unique_ptr<std::remove_pointer_t<HBITMAP>, decltype(&DeleteObject)> bitmap_;
    DIBSECTION section_{};
};

// The decoded database and the unpacked theme folder in a folder of the test's own, which stands
// in for the program folder.
class ShippedThemeTest : public testing::Test {
protected:
    void SetUp() override {
        zentabrel::HuffmanCoder coder;
        // A fatal failure here skips the test body, so no test runs on a half-prepared folder.
        ASSERT_EQ(coder.DecodeFile(kProgramFolder + L"ThemeDb.dat", scratch_.File(L"ThemeDb.xml")),
                  zentabrel::kResultOk);
        ASSERT_TRUE(database_.Load(scratch_.File(L"ThemeDb.xml")))
            << "no style \"ZAV\" below /TavikThemeDB";
        brellomar::ThemeFilePacker packer;
        ASSERT_EQ(
            packer.UnpackTheme(kProgramFolder + L"ThemeData.dat", scratch_.File(kThemeFolderName)),
            brellomar::kThemeOk);
    }

    StyleFragment FragmentOf(const ThemedStyle& style) {
        // A missing style gives an empty fragment, whose every key reads as empty.
        return StyleFragment(database_.Fragment(style.style).value_or(L""));
    }

    // Calls check(style, fragment, key, value) for every bitmap key of the table that has a
    // value (a missing one fails EveryStyleAndKeyTheWindowsAskForIsThereInItsForm).
    template <typename Check> void ForEachBitmap(Check check) {
        for (const ThemedStyle& style : kThemedStyles) {
            StyleFragment fragment = FragmentOf(style);
            for (const ThemeKey& key : *style.keys) {
                const std::wstring value = fragment.Read(key.key);
                // Keys whose values are empty are skipped here; they are reported as missing by
                // the form test instead.
                if (IsBitmapForm(key.form) && !value.empty()) {
                    check(style, fragment, key, value);
                }
            }
        }
    }

    ScratchFolder scratch_;
    StyleDatabase database_;
};

TEST_F(ShippedThemeTest, TheCodedDatabaseDecodesToTheOneWeAuthor) {
    // Compares byte for byte with the source in the theme source folder.
    EXPECT_EQ(scratch_.Read(L"ThemeDb.xml"), ReadFileBytes(kThemeSource + L"ThemeDb.xml"));
}

TEST_F(ShippedThemeTest, EveryStyleAndKeyTheWindowsAskForIsThereInItsForm) {
    std::vector<std::wstring> faults;
    for (const ThemedStyle& style : kThemedStyles) {
        // A missing style is reported once and its keys are skipped. All faults are gathered, so
        // one run lists every problem.
        if (!database_.Fragment(style.style)) {
            faults.push_back(std::wstring(style.style) + L" (" + style.appliedBy + L"): no style");
            continue;
        }
        StyleFragment fragment = FragmentOf(style);
        for (const ThemeKey& key : *style.keys) {
            const std::wstring value = fragment.Read(key.key);
            if (value.empty()) {
                faults.push_back(std::wstring(style.style) + L": " + key.key + L" missing");
            } else if (!HasForm(value, key.form)) {
                faults.push_back(std::wstring(style.style) + L": " + key.key + L"=\"" + value +
                                 L"\" is not in its form");
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
}

TEST_F(ShippedThemeTest, TheArchiveUnpacksToTheBitmapsWeAuthor) {
    const auto unpacked = FilesBelow(scratch_.File(kThemeFolderName));
    const auto authored = FilesBelow(kThemeSource + kThemeFolderName);
    // Guards against two empty folders, which would otherwise compare equal.
    ASSERT_FALSE(authored.empty());
    EXPECT_EQ(NamesOf(unpacked), NamesOf(authored));
    for (const auto& [path, bytes] : authored) {
        const auto found = unpacked.find(path);
        EXPECT_TRUE(found != unpacked.end() && found->second == bytes) << path;
    }
}

TEST_F(ShippedThemeTest, EveryBitmapItNamesLoadsAs24BitAtTheSizeItIsDrawnAt) {
    std::set<std::wstring> named;
    ForEachBitmap([&](const ThemedStyle& style, StyleFragment& fragment, const ThemeKey& key,
                      const std::wstring& value) {
        SCOPED_TRACE(testing::Message() << style.style << ": " << key.key << "=" << value);
        // Stripping the theme folder prefix gives the same relative name FilesBelow uses.
        named.insert(value.substr(std::wcslen(kThemeFolderName)));
        const LoadedBitmap bitmap(scratch_.File(value));
        ASSERT_TRUE(bitmap.Loaded());
        EXPECT_EQ(bitmap.BitsPerPixel(), 24);
        switch (key.form) {
        case ValueForm::TitleBitmap:
            EXPECT_EQ(bitmap.Height(), fragment.ReadInt(L"Size/TitleHeight"));
            EXPECT_GE(bitmap.Width(), theme_test::kMinimumTitleWidth);
            break;
        case ValueForm::BodyBitmap:
            EXPECT_EQ(bitmap.Width(),
                      LoadedBitmap(scratch_.File(fragment.Read(L"Title/Bitmap"))).Width());
            break;
        case ValueForm::CaptionBitmap: {
            const SIZE size = fragment.ReadSize(ElementOf(key.key) + L"/Size");
            EXPECT_EQ(bitmap.Width(), size.cx);
            EXPECT_EQ(bitmap.Height(), size.cy);
            // A caption button must also fit within the title bar's height.
            EXPECT_LE(size.cy, fragment.ReadInt(L"Size/TitleHeight"));
            break;
        }
        case ValueForm::StripBitmap:
            // A strip holds the style's image count side by side; for instance, 6 images at a
            // ButtonImgSizeX of 16 must make 96.
            EXPECT_EQ(bitmap.Width(), style.stripImages * fragment.ReadInt(L"ButtonImgSizeX"));
            EXPECT_EQ(bitmap.Height(), fragment.ReadInt(L"ButtonImgSizeY"));
            break;
        default:
            EXPECT_EQ(bitmap.Width(), theme_test::kIconSize);
            EXPECT_EQ(bitmap.Height(), theme_test::kIconSize);
            break;
        }
    });
    // The reverse check: every unpacked file must be named by some key, so the archive holds no
    // stray bitmap.
    EXPECT_EQ(NamesOf(FilesBelow(scratch_.File(kThemeFolderName))), named)
        << "the archive holds exactly the bitmaps the database names";
}

// Tool-bar images are masked by exact magenta: a pixel blended half-way to it would show as a
// purple fringe.
TEST_F(ShippedThemeTest, ToolBarStripsHaveNoMagentaFringe) {
    ForEachBitmap([&](const ThemedStyle& style, StyleFragment& fragment, const ThemeKey& key,
                      const std::wstring& value) {
        if (key.form != ValueForm::StripBitmap) {
            return;
        }
        SCOPED_TRACE(testing::Message() << style.style << ": " << value);
        EXPECT_EQ(fragment.Read(L"cButtonBMPTranColor"), L"255,0,255");
        const LoadedBitmap strip(scratch_.File(value));
        ASSERT_TRUE(strip.Loaded());
        int transparent = 0;
        for (int y = 0; y < strip.Height(); ++y) {
            for (int x = 0; x < strip.Width(); ++x) {
                const COLORREF pixel = strip.Pixel(x, y);
                if (pixel == RGB(255, 0, 255)) {
                    ++transparent;
                    continue;
                }
                const bool purplish = GetRValue(pixel) > 150 && GetBValue(pixel) > 150 &&
                                      GetGValue(pixel) + 60 < GetRValue(pixel);
                EXPECT_FALSE(purplish) << "pixel " << x << "," << y;
            }
        }
        // More than a quarter of the strip, by integer division, must be exact magenta, or the
        // mask would barely be used.
        EXPECT_GT(transparent, strip.Width() * strip.Height() / 4);
    });
}

// Caption buttons and icons are copied opaque: the normal and disabled buttons must carry the
// title bar's own rows behind their glyph, and an icon the panel's background colour all round.
TEST_F(ShippedThemeTest, OpaqueBitmapsJoinWhatSurroundsThem) {
    ForEachBitmap([&](const ThemedStyle& style, StyleFragment& fragment, const ThemeKey& key,
                      const std::wstring& value) {
        SCOPED_TRACE(testing::Message() << style.style << ": " << key.key);
        const LoadedBitmap bitmap(scratch_.File(value));
        ASSERT_TRUE(bitmap.Loaded());
        if (key.form == ValueForm::CaptionBitmap &&
            !std::wstring(key.key).ends_with(L"BitmapFocus")) {
            const LoadedBitmap title(scratch_.File(fragment.Read(L"Title/Bitmap")));
            ASSERT_TRUE(title.Loaded());
            const SIZE start = fragment.ReadSize(ElementOf(key.key) + L"/StartPos");
            for (int y = 0; y < bitmap.Height(); ++y) {
                // The button's left column, row by row, must match the title bitmap's last column.
                // The rows start at StartPos's second number, read here as cy.
                EXPECT_EQ(bitmap.Pixel(0, y), title.Pixel(title.Width() - 1, start.cy + y))
                    << "row " << y;
            }
        } else if (key.form == ValueForm::IconBitmap) {
            const COLORREF colour = fragment.ReadColour(L"BackColor");
            // The icon is taken as square (both sides are checked against kIconSize), so one index
            // walks all four edges.
            const int last = bitmap.Width() - 1;
            for (int i = 0; i <= last; ++i) {
                EXPECT_EQ(bitmap.Pixel(i, 0), colour);
                EXPECT_EQ(bitmap.Pixel(i, last), colour);
                EXPECT_EQ(bitmap.Pixel(0, i), colour);
                EXPECT_EQ(bitmap.Pixel(last, i), colour);
            }
        }
    });
}

} // namespace
