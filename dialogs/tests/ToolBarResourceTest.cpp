// The record editors' tool bars as the program's resources hold them: each layout with its
// buttons in order, and a plain-look bitmap with one image per button whose light grey the tool
// bar turns into its button face.
#include "ToolBars.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr WORD kSeparator = 0;

struct ToolBarCase {
    int id;
    std::vector<WORD> items;
};

const ToolBarCase kToolBars[] = {
    {IDR_TOOLBAR_PHONEBOOK,
     {ID_PB_READ, ID_PB_WRITE, ID_PB_EXPORT, ID_PB_IMPORT, kSeparator, ID_PB_SYNC_OUTLOOK}},
    {IDR_TOOLBAR_SMS,
     {ID_SMS_READ, ID_SMS_WRITE, ID_SMS_EXPORT, ID_SMS_IMPORT, kSeparator, ID_SMS_SEND}},
    {IDR_TOOLBAR_CALLHISTORY, {ID_CH_READ, ID_CH_WRITE, ID_CH_EXPORT, ID_CH_IMPORT}},
    {IDR_TOOLBAR_CALENDAR,
     {ID_CLD_READ, ID_CLD_WRITE, ID_CLD_EXPORT, ID_CLD_IMPORT, kSeparator, ID_CLD_SYNC_OUTLOOK}},
    {IDR_TOOLBAR_TODO, {ID_TDL_READ, ID_TDL_WRITE, ID_TDL_EXPORT, ID_TDL_IMPORT}},
    {IDR_TOOLBAR_NOTEPAD, {ID_NP_READ, ID_NP_WRITE, ID_NP_EXPORT, ID_NP_IMPORT}},
    {IDR_TOOLBAR_SMSSENDER, {ID_SMSSENDER_SEND}},
};

// The layout words of a tool-bar resource; empty when there is none.
std::vector<WORD> ToolBarWords(int id) {
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC resource =
        FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(RT_TAVIK_TOOLBAR));
    if (!resource) {
        return {};
    }
    const auto* words = static_cast<const WORD*>(LockResource(LoadResource(module, resource)));
    return std::vector<WORD>(words, words + SizeofResource(module, resource) / sizeof(WORD));
}

TEST(ToolBarResources, EachLayoutHoldsItsButtonsInOrder) {
    for (const ToolBarCase& toolBar : kToolBars) {
        SCOPED_TRACE(toolBar.id);
        const std::vector<WORD> words = ToolBarWords(toolBar.id);
        ASSERT_GE(words.size(), 4u);
        EXPECT_EQ(words[0], 1);
        EXPECT_EQ(words[1], TOOLBAR_IMAGE_WIDTH);
        EXPECT_EQ(words[2], TOOLBAR_IMAGE_HEIGHT);
        ASSERT_EQ(words[3], toolBar.items.size());
        EXPECT_EQ(std::vector<WORD>(words.begin() + 4, words.end()), toolBar.items);
    }
}

// Loaded as the tool bar loads a resource bitmap: through its colour table, in which the light
// grey stands for the button face.
TEST(ToolBarResources, EachBitmapHasOneImagePerButtonOnLightGrey) {
    for (const ToolBarCase& toolBar : kToolBars) {
        SCOPED_TRACE(toolBar.id);
        std::unique_ptr<std::remove_pointer_t<HBITMAP>, decltype(&DeleteObject)> bitmap(
            static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(toolBar.id),
                                            IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)),
            &DeleteObject);
        ASSERT_NE(bitmap, nullptr);
        DIBSECTION section{};
        ASSERT_EQ(GetObjectW(bitmap.get(), sizeof(section), &section), sizeof(section));
        const auto buttons = std::count_if(toolBar.items.begin(), toolBar.items.end(),
                                           [](WORD item) { return item != kSeparator; });
        EXPECT_EQ(section.dsBmih.biWidth, buttons * TOOLBAR_IMAGE_WIDTH);
        EXPECT_EQ(std::abs(section.dsBmih.biHeight), TOOLBAR_IMAGE_HEIGHT);
        ASSERT_LE(section.dsBmih.biBitCount, 8) << "a colour table is what the tool bar maps";

        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ previous = SelectObject(dc, bitmap.get());
        RGBQUAD table[256]{};
        const UINT entries = GetDIBColorTable(dc, 0, 256, table);
        SelectObject(dc, previous);
        DeleteDC(dc);
        EXPECT_TRUE(std::any_of(table, table + entries, [](const RGBQUAD& entry) {
            return entry.rgbRed == 192 && entry.rgbGreen == 192 && entry.rgbBlue == 192;
        }));
    }
}

} // namespace
