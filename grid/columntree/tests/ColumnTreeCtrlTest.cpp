// The column tree driven by messages in a dialog, as the program's dialogs hold it.
#include "ColumnText.h"
#include "ColumnTreeCtrl.h"

#include "ColumnTreeTestIds.h"
#include "ui/Dialog.h"
#include "ui/Gdi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One WM_NOTIFY as the host received it: the sender's control id, its window and the notification
// code.
struct Notice {
    UINT_PTR id;
    HWND from;
    UINT code;
};

// The dialog the column tree sits in: it records every notification and answers a preset one.
class HostDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    HostDialog() : CDialog(IDD_COLUMN_TREE_HOST) {}

    // Holds every notice in arrival order; tests clear it just before the step whose notices they
    // check.
    std::vector<Notice> notices;
    UINT vetoedCode = 0; // answered TRUE

    // Scans the recorded notices and is true if any of them carries this code.
    bool Heard(UINT code) const {
        for (const Notice& notice : notices) {
            if (notice.code == code) {
                return true;
            }
        }
        return false;
    }

private:
    // Every notice is recorded first. TRUE is returned only for vetoedCode, and for
    // TVN_SELCHANGINGW that answer refuses the selection change.
    LRESULT OnNotify(WPARAM, LPARAM lParam) {
        const auto& header = *reinterpret_cast<const NMHDR*>(lParam);
        notices.push_back({header.idFrom, header.hwndFrom, header.code});
        return header.code == vetoedCode ? TRUE : 0;
    }
};

// clang-format off
BEGIN_MESSAGE_MAP(HostDialog, CDialog)
    on::Message(WM_NOTIFY, &HostDialog::OnNotify),
END_MESSAGE_MAP()
// clang-format on

RECT WindowRectIn(HWND window, HWND parent) {
    RECT rect{};
    GetWindowRect(window, &rect);
    // Screen coordinates become the parent's client coordinates; the rectangle is passed as its
    // two corner POINTs.
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LPARAM At(POINT point) {
    return MAKELPARAM(point.x, point.y);
}

class ColumnTreeTest : public ::testing::Test {
protected:
    // The host dialog is created first and the column tree is then subclassed into its
    // placeholder; tree_ caches the tree window inside it. A failed ASSERT here stops the test.
    void SetUp() override {
        ASSERT_TRUE(host_.Create(nullptr));
        ASSERT_TRUE(columns_.SubclassDlgItem(IDC_COLUMN_TREE, host_.GetSafeHwnd()));
        tree_ = columns_.GetTreeCtrl().GetSafeHwnd();
    }

    HWND Self() const { return columns_.GetSafeHwnd(); }
    // Finds a part of the column tree by the child id CColumnTreeCtrl gives it.
    HWND Part(UINT id) const { return GetDlgItem(Self(), static_cast<int>(id)); }
    RECT Client() const {
        RECT client{};
        GetClientRect(Self(), &client);
        return client;
    }
    int HeaderWidth(int column) const {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        SendMessageW(Part(CColumnTreeCtrl::kHeaderId), HDM_GETITEMW, column,
                     reinterpret_cast<LPARAM>(&item));
        return item.cxy;
    }
    // The width is set through the header's own message, so the column tree sees the change as a
    // header change and can refuse it or lay out anew.
    void SetHeaderWidth(int column, int width) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        item.cxy = width;
        SendMessageW(Part(CColumnTreeCtrl::kHeaderId), HDM_SETITEMW, column,
                     reinterpret_cast<LPARAM>(&item));
    }
    // Columns are numbered from 0 in the order given, titled "Column n" and left aligned.
    void AddColumns(std::initializer_list<int> widths) {
        int index = 0;
        for (int width : widths) {
            columns_.InsertColumn(index, L"Column " + std::to_wstring(index), HDF_LEFT, width);
            ++index;
        }
    }
    void AddStyle(DWORD style) {
        SetWindowLongPtrW(tree_, GWL_STYLE, GetWindowLongPtrW(tree_, GWL_STYLE) | style);
    }
    // Scrolling moves the tree left inside the column tree, so its negated left edge is the
    // position: a tree at -15 means position 15.
    int ScrollPosition() const { return -WindowRectIn(tree_, Self()).left; }
    // The thumb position goes into the high word, which only SB_THUMBTRACK uses.
    void Scroll(int request, int thumb = 0) {
        SendMessageW(Self(), WM_HSCROLL, MAKEWPARAM(request, thumb),
                     reinterpret_cast<LPARAM>(Part(CColumnTreeCtrl::kScrollBarId)));
    }
    // A left click as the tree sees it: the button comes up right after it went down.
    void Click(UINT message, POINT inTree) {
        // The button-up is posted before the button-down is sent, so it is already queued while
        // the tree handles the press. The loop then dispatches whatever is left.
        PostMessageW(tree_, WM_LBUTTONUP, 0, At(inTree));
        SendMessageW(tree_, message, MK_LBUTTON, At(inTree));
        MSG msg{};
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&msg);
        }
    }
    // The item's text rectangle as the tree itself reports it, in tree client coordinates.
    RECT LabelRect(HTREEITEM item) const {
        RECT label{};
        columns_.GetTreeCtrl().GetItemRect(item, label, true);
        return label;
    }
    POINT InControl(POINT inTree) const {
        MapWindowPoints(tree_, Self(), &inTree, 1);
        return inTree;
    }
    HTREEITEM Selected() const { return columns_.GetTreeCtrl().GetSelectedItem(); }
    // Reads part 0 of the status bar into a 128-character buffer.
    std::wstring StatusText() const {
        wchar_t text[128] = L"";
        SendMessageW(Part(CColumnTreeCtrl::kStatusBarId), SB_GETTEXTW, 0,
                     reinterpret_cast<LPARAM>(text));
        return text;
    }
    int TextWidthInTree(const std::wstring& text) const {
        // Text is measured in the font the tree reports through WM_GETFONT, selected into a DC of
        // the tree, so expected widths match what the tree draws.
        CClientDC dc(tree_);
        CSelectObject font(dc.GetSafeHdc(),
                           reinterpret_cast<HGDIOBJ>(SendMessageW(tree_, WM_GETFONT, 0, 0)));
        return TextWidth(dc.GetSafeHdc(), text);
    }

    HostDialog host_;
    // Members are destroyed in reverse order, so columns_ goes before the host_ dialog it sits in.
    CColumnTreeCtrl columns_;
    HWND tree_ = nullptr;
};

// Each part is looked up by its id and checked for its window class and for whether a fresh
// control shows it; the scroll bar and the filler header start hidden.
TEST_F(ColumnTreeTest, InitializingCreatesThePartsOnceUnderTheirIds) {
    const struct {
        UINT id;
        const wchar_t* className;
        bool visible;
    } parts[] = {
        {CColumnTreeCtrl::kHeaderId, WC_HEADERW, true},
        {CColumnTreeCtrl::kTreeId, WC_TREEVIEWW, true},
        {CColumnTreeCtrl::kScrollBarId, L"ScrollBar", false},
        {CColumnTreeCtrl::kFillerHeaderId, WC_HEADERW, false},
        {CColumnTreeCtrl::kStatusBarId, STATUSCLASSNAMEW, true},
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(part.id);
        HWND window = Part(part.id);
        ASSERT_NE(window, nullptr);
        wchar_t name[64] = L"";
        GetClassNameW(window, name, 64);
        EXPECT_EQ(_wcsicmp(name, part.className), 0) << name;
        EXPECT_EQ(IsWindowVisible(window) != FALSE, part.visible);
    }
    EXPECT_EQ(tree_, Part(CColumnTreeCtrl::kTreeId));
    // With TVS_NOHSCROLL the tree never scrolls sideways itself; horizontal scrolling belongs to
    // the column tree's bar.
    EXPECT_TRUE(GetWindowLongPtrW(tree_, GWL_STYLE) & TVS_NOHSCROLL);
    // The header and the tree keep the dialog's font; the tree sits below the header, the
    // status bar at the bottom.
    EXPECT_EQ(SendMessageW(Part(CColumnTreeCtrl::kHeaderId), WM_GETFONT, 0, 0),
              SendMessageW(host_.GetSafeHwnd(), WM_GETFONT, 0, 0));
    EXPECT_EQ(SendMessageW(tree_, WM_GETFONT, 0, 0),
              SendMessageW(host_.GetSafeHwnd(), WM_GETFONT, 0, 0));
    const RECT header = WindowRectIn(Part(CColumnTreeCtrl::kHeaderId), Self());
    const RECT tree = WindowRectIn(tree_, Self());
    const RECT status = WindowRectIn(Part(CColumnTreeCtrl::kStatusBarId), Self());
    EXPECT_GT(header.bottom, 0);
    EXPECT_EQ(tree.top, header.bottom);
    EXPECT_EQ(tree.bottom, status.top);
    EXPECT_EQ(status.bottom, Client().bottom);

    // Calling Initialize a second time must not replace the parts: the tree window stays the one
    // found before.
    columns_.Initialize();
    EXPECT_EQ(columns_.GetTreeCtrl().GetSafeHwnd(), tree_);
    EXPECT_TRUE(CColumnTreeCtrl::ThisClass()->IsCreatable());
}

TEST_F(ColumnTreeTest, ColumnsAreInsertedUpToSixteen) {
    EXPECT_EQ(columns_.InsertColumn(0, L"Name", HDF_LEFT, 120), 0);
    EXPECT_EQ(columns_.InsertColumn(1, L"Size", HDF_RIGHT, 60), 1);
    // Inserting at 1 pushes Size to index 2, which keeps its width of 60.
    EXPECT_EQ(columns_.InsertColumn(1, L"Kind", HDF_CENTER, 80), 1);
    EXPECT_EQ(columns_.GetHeaderCtrl().GetItemCount(), 3);
    EXPECT_EQ(HeaderWidth(2), 60);
    // The filler above the tree's vertical bar is one empty item, however many columns.
    EXPECT_EQ(SendMessageW(Part(CColumnTreeCtrl::kFillerHeaderId), HDM_GETITEMCOUNT, 0, 0), 1);
    for (int index = 3; index < CColumnTreeCtrl::kMaxColumns; ++index) {
        EXPECT_EQ(columns_.InsertColumn(index, L"More", HDF_LEFT, 20), index);
    }
    // Index 16 would be the seventeenth column, so it is refused with -1 and the count stays at
    // kMaxColumns.
    EXPECT_EQ(columns_.InsertColumn(16, L"One too many", HDF_LEFT, 20), -1);
    EXPECT_EQ(columns_.GetHeaderCtrl().GetItemCount(), CColumnTreeCtrl::kMaxColumns);
}

TEST_F(ColumnTreeTest, ItemTextsAreReadAndWrittenByColumn) {
    AddColumns({120, 60, 80});
    CCustomTreeChildCtrl& tree = columns_.GetTreeCtrl();
    HTREEITEM full = tree.InsertItem(L"Inbox\t12\tlocal\t");
    HTREEITEM shortText = tree.InsertItem(L"Outbox");

    EXPECT_EQ(columns_.GetItemText(full, 0), L"Inbox");
    EXPECT_EQ(columns_.GetItemText(full, 2), L"local");
    // A piece past the text's last tab reads as empty.
    EXPECT_EQ(columns_.GetItemText(shortText, 1), L"");

    // Setting a missing piece pads with empty pieces up to its column, and the text again ends in
    // a tab: "Outbox" becomes "Outbox\t\tremote\t".
    EXPECT_TRUE(columns_.SetItemText(shortText, 2, L"remote"));
    EXPECT_EQ(tree.GetItemText(shortText), L"Outbox\t\tremote\t");
    EXPECT_TRUE(columns_.SetItemText(full, 0, L"Drafts"));
    EXPECT_EQ(tree.GetItemText(full), L"Drafts\t12\tlocal\t");
    // A column the header does not have changes nothing.
    EXPECT_FALSE(columns_.SetItemText(full, 3, L"lost?"));
    EXPECT_FALSE(columns_.SetItemText(full, -1, L"lost?"));
    EXPECT_EQ(tree.GetItemText(full), L"Drafts\t12\tlocal\t");
}

TEST_F(ColumnTreeTest, TheFirstColumnKeepsItsLeastWidth) {
    AddColumns({150, 60});
    // Column 0 refuses widths below 100, so 99 leaves it at 150 while 100 is taken. Column 1 has
    // no such floor and takes 5.
    SetHeaderWidth(0, 99);
    EXPECT_EQ(HeaderWidth(0), 150);
    SetHeaderWidth(0, 100);
    EXPECT_EQ(HeaderWidth(0), 100);
    SetHeaderWidth(1, 5);
    EXPECT_EQ(HeaderWidth(1), 5);
    // The parent hears nothing of the changes the column tree keeps for itself.
    EXPECT_FALSE(host_.Heard(HDN_ITEMCHANGINGW));
    EXPECT_FALSE(host_.Heard(HDN_ITEMCHANGEDW));
}

// With 200 + 150 + 150 = 500 pixels of columns in a narrower control, the bar shows, sitting right
// above the status bar.
TEST_F(ColumnTreeTest, WideColumnsScrollWithTheBarWithinTheirWidth) {
    const int width = Client().right;
    AddColumns({200, 150, 150});
    const int total = 500;
    ASSERT_LT(width, total);
    HWND bar = Part(CColumnTreeCtrl::kScrollBarId);
    EXPECT_TRUE(IsWindowVisible(bar));
    EXPECT_EQ(WindowRectIn(bar, Self()).bottom,
              WindowRectIn(Part(CColumnTreeCtrl::kStatusBarId), Self()).top);

    // One line right moves 15 pixels, and the header moves with the tree to -15.
    Scroll(SB_LINERIGHT);
    EXPECT_EQ(ScrollPosition(), 15);
    EXPECT_EQ(WindowRectIn(Part(CColumnTreeCtrl::kHeaderId), Self()).left, -15);
    Scroll(SB_THUMBTRACK, 40);
    EXPECT_EQ(ScrollPosition(), 40);
    // SB_RIGHT stops at total minus width, and a further line right stays there.
    Scroll(SB_RIGHT);
    EXPECT_EQ(ScrollPosition(), total - width);
    Scroll(SB_LINERIGHT);
    EXPECT_EQ(ScrollPosition(), total - width);
    // The bar's range reaches the columns' total width and its page is the visible width. For a
    // 400-pixel client: position 100, nMax 500, page 400.
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    GetScrollInfo(bar, SB_CTL, &info);
    EXPECT_EQ(info.nPos, total - width);
    EXPECT_EQ(info.nMax, total);
    EXPECT_EQ(static_cast<int>(info.nPage), width);
    Scroll(SB_LEFT);
    EXPECT_EQ(ScrollPosition(), 0);

    // Narrower columns need no bar, and a scrolled tree comes back to the start.
    Scroll(SB_RIGHT);
    // Once the columns narrow to 200 + 20 + 20, the bar hides and the scrolled tree returns to 0.
    SetHeaderWidth(1, 20);
    SetHeaderWidth(2, 20);
    EXPECT_FALSE(IsWindowVisible(bar));
    EXPECT_EQ(ScrollPosition(), 0);
}

TEST_F(ColumnTreeTest, TheTreesVerticalBarWidensTheScrollRangeAndShowsTheFiller) {
    const int width = Client().right;
    AddColumns({200, 150, 150});
    CCustomTreeChildCtrl& tree = columns_.GetTreeCtrl();
    // The 40 children stay hidden under a collapsed parent, so the tree has no vertical bar yet.
    HTREEITEM parent = tree.InsertItem(L"Messages\t40\t");
    for (int i = 0; i < 40; ++i) {
        tree.InsertItem(L"Message " + std::to_wstring(i) + L"\t1\t", parent);
    }
    HWND filler = Part(CColumnTreeCtrl::kFillerHeaderId);
    EXPECT_FALSE(IsWindowVisible(filler));
    // Expanding is the tree's own change of size, which the column tree lays out anew.
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(parent));
    EXPECT_TRUE(GetWindowLongPtrW(tree_, GWL_STYLE) & WS_VSCROLL);
    EXPECT_TRUE(IsWindowVisible(filler));
    Scroll(SB_RIGHT);
    // The vertical bar's width joins the range. With a 400-pixel client and a 17-pixel bar, the
    // end is 500 + 17 - 400 = 117.
    EXPECT_EQ(ScrollPosition(), 500 + GetSystemMetrics(SM_CXVSCROLL) - width);
    // The header stops short of the tree's vertical bar, and the shown filler header takes the
    // place above it.
    EXPECT_EQ(WindowRectIn(Part(CColumnTreeCtrl::kHeaderId), Self()).right,
              width - GetSystemMetrics(SM_CXVSCROLL));
    EXPECT_TRUE(host_.Heard(TVN_ITEMEXPANDEDW));

    // Items the program deletes or adds take away or bring the bar just as well.
    tree.DeleteAllItems();
    EXPECT_FALSE(IsWindowVisible(filler));
    EXPECT_EQ(ScrollPosition(), 500 - width);
    for (int i = 0; i < 40; ++i) {
        tree.InsertItem(L"Folder " + std::to_wstring(i) + L"\t1\t");
    }
    EXPECT_TRUE(IsWindowVisible(filler));
    EXPECT_EQ(WindowRectIn(Part(CColumnTreeCtrl::kHeaderId), Self()).right,
              width - GetSystemMetrics(SM_CXVSCROLL));
}

// Hiding the status bar stretches the tree to the client bottom; showing it again brings back the
// old bottom.
TEST_F(ColumnTreeTest, TheStatusBarSwitchedOffGivesTheTreeItsRoom) {
    HWND status = Part(CColumnTreeCtrl::kStatusBarId);
    const RECT before = WindowRectIn(tree_, Self());
    columns_.ShowStatusBar(false);
    EXPECT_FALSE(IsWindowVisible(status));
    EXPECT_EQ(WindowRectIn(tree_, Self()).bottom, Client().bottom);
    EXPECT_GT(WindowRectIn(tree_, Self()).bottom, before.bottom);
    columns_.ShowStatusBar(true);
    EXPECT_TRUE(IsWindowVisible(status));
    EXPECT_EQ(WindowRectIn(tree_, Self()).bottom, before.bottom);
}

TEST_F(ColumnTreeTest, AHiddenHeaderLeavesNoGapAboveTheTree) {
    // The header is hidden before any column exists, and layout must still leave no room for it.
    ShowWindow(Part(CColumnTreeCtrl::kHeaderId), SW_HIDE);
    AddColumns({150});
    HTREEITEM item = columns_.GetTreeCtrl().InsertItem(L"Phone Book\t");
    EXPECT_EQ(WindowRectIn(tree_, Self()).top, 0);
    const RECT label = LabelRect(item);
    // With the tree at top 0, control and tree coordinates match here, so a point inside the label
    // finds the item.
    EXPECT_EQ(columns_.HitTest(POINT{label.left + 2, label.top + 2}).item, item);
}

TEST_F(ColumnTreeTest, ASettingChangeGivesTheHeadersTheGuiFont) {
    // After a setting change both headers take DEFAULT_GUI_FONT, and the tree is put right below
    // the header again in case its height changed.
    SendMessageW(Self(), WM_SETTINGCHANGE, 0, 0);
    const auto guiFont = reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(SendMessageW(Part(CColumnTreeCtrl::kHeaderId), WM_GETFONT, 0, 0), guiFont);
    EXPECT_EQ(SendMessageW(Part(CColumnTreeCtrl::kFillerHeaderId), WM_GETFONT, 0, 0), guiFont);
    EXPECT_EQ(WindowRectIn(tree_, Self()).top,
              WindowRectIn(Part(CColumnTreeCtrl::kHeaderId), Self()).bottom);
}

TEST_F(ColumnTreeTest, HitTestsNameTheItemAndTheColumnUnderAPoint) {
    AddColumns({120, 80, 90});
    CCustomTreeChildCtrl& tree = columns_.GetTreeCtrl();
    HTREEITEM first = tree.InsertItem(L"Contacts\t42\tlocal\t");
    HTREEITEM child = tree.InsertItem(L"Family\t12\t", first);
    SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(first));
    const RECT row = LabelRect(first);
    const RECT childRow = LabelRect(child);
    const int middle = (row.top + row.bottom) / 2;
    // HitTest takes column-tree coordinates, so each y is shifted down by the header height that
    // lies above the tree.
    const int header = WindowRectIn(tree_, Self()).top;
    const struct {
        const char* name;
        int x;
        int y;
        HTREEITEM item;
        UINT flags;
        int column;
    } cases[] = {
        {"on the label", row.left + 3, middle + header, first, TVHT_ONITEMLABEL, 0},
        {"in the second column", 125, middle + header, first, TVHT_ONITEMLABEL, 1},
        {"on the divider: the column left of it", 200, middle + header, first, TVHT_ONITEMLABEL, 1},
        {"in the third column", 250, middle + header, first, TVHT_ONITEMLABEL, 2},
        {"in a child's indent", 1, (childRow.top + childRow.bottom) / 2 + header, child,
         TVHT_ONITEMINDENT, 0},
        {"below every item", 50, header + 100, nullptr, TVHT_NOWHERE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CColumnTreeCtrl::HitTestResult hit = columns_.HitTest(POINT{c.x, c.y});
        EXPECT_EQ(hit.item, c.item);
        EXPECT_EQ(hit.flags, c.flags);
        EXPECT_EQ(hit.column, c.column);
    }
    // Right of the last column there is no cell, though the tree's item reaches there.
    SetHeaderWidth(2, 10);
    const CColumnTreeCtrl::HitTestResult past = columns_.HitTest(POINT{250, middle + header});
    if (past.flags != TVHT_ONITEMRIGHT) { // the label ended before: the tree's own answer
        EXPECT_EQ(past.item, nullptr);
        EXPECT_EQ(past.flags, static_cast<UINT>(TVHT_NOWHERE));
    }
    // Scrolled, the same point lies further right in the columns.
    SetHeaderWidth(2, 400);
    // Scrolled by 60, x = 150 falls at 210 in the columns (column 2, now 200-599) and x = 100 at
    // 160 (column 1).
    Scroll(SB_THUMBTRACK, 60);
    ASSERT_EQ(ScrollPosition(), 60);
    EXPECT_EQ(columns_.HitTest(POINT{150, middle + header}).column, 2);
    EXPECT_EQ(columns_.HitTest(POINT{100, middle + header}).column, 1);
}

TEST_F(ColumnTreeTest, ItemRectanglesAreCutToTheirColumn) {
    AddColumns({120, 80, 90});
    HTREEITEM item = columns_.GetTreeCtrl().InsertItem(L"Contacts\t42\t");
    const RECT label = LabelRect(item);
    RECT cell{};
    ASSERT_TRUE(columns_.GetItemRect(item, 0, cell, true));
    // Column 0's text cell starts 2 pixels into the label and ends 4 + 2 pixels short of the
    // divider at 120, at 114; it is one pixel in at top and bottom.
    EXPECT_EQ(cell.left, label.left + 2);
    EXPECT_EQ(cell.right, 120 - 4 - 2);
    EXPECT_EQ(cell.top, label.top + 1);
    EXPECT_EQ(cell.bottom, label.bottom - 1);
    ASSERT_TRUE(columns_.GetItemRect(item, 2, cell, true));
    // Column 2's text starts 6 or 9 pixels past 201, and both are accepted; it ends 1 + 2 pixels
    // short of 290, at 287.
    const int offset = cell.left - 201;
    EXPECT_TRUE(offset == 6 || offset == 9) << offset;
    EXPECT_EQ(cell.right, 200 + 90 - 1 - 2);
    EXPECT_FALSE(columns_.GetItemRect(item, 3, cell, true));
}

// The order is depth first. From a1x the next item climbs to a2; the item before a2 is the last
// descendant of a1, which is a1x.
TEST_F(ColumnTreeTest, ItemsAreWalkedInTreeOrder) {
    CCustomTreeChildCtrl& tree = columns_.GetTreeCtrl();
    HTREEITEM a = tree.InsertItem(L"a");
    HTREEITEM a1 = tree.InsertItem(L"a1", a);
    HTREEITEM a1x = tree.InsertItem(L"a1x", a1);
    HTREEITEM a2 = tree.InsertItem(L"a2", a);
    HTREEITEM b = tree.InsertItem(L"b");
    using Tree = CCustomTreeChildCtrl;
    const struct {
        HTREEITEM from;
        int order;
        HTREEITEM to;
    } cases[] = {
        {a, Tree::kNextInTreeOrder, a1},
        {a1x, Tree::kNextInTreeOrder, a2},
        {a2, Tree::kNextInTreeOrder, b},
        {b, Tree::kNextInTreeOrder, nullptr},
        {b, Tree::kPreviousInTreeOrder, a2},
        {a2, Tree::kPreviousInTreeOrder, a1x},
        {a1, Tree::kPreviousInTreeOrder, a},
        {a, Tree::kPreviousInTreeOrder, nullptr},
        {a, Tree::kLastDescendant, a2},
        {a1, Tree::kLastDescendant, a1x},
        {b, Tree::kLastDescendant, b},
        {a1, Tree::kLastSibling, a2},
        {b, Tree::kLastSibling, b},
        {a, 7, nullptr},
        {nullptr, Tree::kNextInTreeOrder, nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tree.GetItemInTreeOrder(c.from, c.order), c.to)
            << tree.GetItemText(c.from) << " order " << c.order;
    }
}

TEST_F(ColumnTreeTest, AutoSizeFitsTheExpandedTextsOfAColumn) {
    AddColumns({150, 50, 50});
    CCustomTreeChildCtrl& tree = columns_.GetTreeCtrl();
    // The child's long texts sit under a collapsed root, so fitting ignores them: column 0 keeps
    // its least width of 100.
    HTREEITEM root = tree.InsertItem(L"Short\tA rather long piece of text\t\t");
    const std::wstring hidden = L"A far, far longer label in a collapsed branch of the tree";
    tree.InsertItem(hidden + L"\t" + hidden + L"\t\t", root);
    columns_.AutoSizeColumn(0);
    EXPECT_EQ(HeaderWidth(0), 100); // short labels: the least width of the first column
    HTREEITEM middle = tree.InsertItem(L"Mid-length label here\tB\t\t");

    columns_.AutoSizeColumn(1);
    // Column 1 fits its widest shown piece plus a 16-pixel margin; column 2 has no text and gets
    // the margin alone.
    EXPECT_EQ(HeaderWidth(1), TextWidthInTree(L"A rather long piece of text") + 16);
    columns_.AutoSizeColumn(2);
    EXPECT_EQ(HeaderWidth(2), 16); // no text at all: the margin alone
    columns_.AutoSizeColumn(0);
    // The label's text is drawn 2 pixels in from its left and keeps 2 + 4 off the divider.
    EXPECT_EQ(HeaderWidth(0), std::max(100, static_cast<int>(LabelRect(middle).left) +
                                                TextWidthInTree(L"Mid-length label here") + 8));

    const std::wstring wideLabel = L"An item label long enough to need more than a hundred";
    HTREEITEM wide = tree.InsertItem(wideLabel + L"\t\t");
    columns_.AutoSizeColumn(0);
    // For example, a label whose left is 20 with 300 pixels of text gives 20 + 300 + 8 = 328.
    EXPECT_EQ(HeaderWidth(0), LabelRect(wide).left + TextWidthInTree(wideLabel) + 8);
    // The widest label's text fills its cell exactly: whole, with no ellipsis.
    RECT cell{};
    ASSERT_TRUE(columns_.GetItemRect(wide, 0, cell, true));
    EXPECT_EQ(cell.right - cell.left, TextWidthInTree(wideLabel));

    // The caller's least width holds where the texts need less, and only there.
    const int fitted = HeaderWidth(0);
    // The second argument raises the width above the fitted one, but a smaller one never cuts
    // below it.
    columns_.AutoSizeColumn(0, fitted + 40);
    EXPECT_EQ(HeaderWidth(0), fitted + 40);
    columns_.AutoSizeColumn(0, fitted - 40);
    EXPECT_EQ(HeaderWidth(0), fitted);
}

TEST_F(ColumnTreeTest, ADoubleClickOnADividerFitsTheColumn) {
    AddColumns({150, 40});
    columns_.GetTreeCtrl().InsertItem(L"Item\tA piece wider than forty pixels\t");
    HWND header = Part(CColumnTreeCtrl::kHeaderId);
    // In header coordinates column 1's right divider lies at 150 + 40 = 190. The double click fits
    // that column to its text plus 16.
    const LPARAM divider = MAKELPARAM(150 + 40, 5);
    SendMessageW(header, WM_LBUTTONDBLCLK, MK_LBUTTON, divider);
    SendMessageW(header, WM_LBUTTONUP, 0, divider);
    EXPECT_EQ(HeaderWidth(1), TextWidthInTree(L"A piece wider than forty pixels") + 16);
}

TEST_F(ColumnTreeTest, NotificationsReachTheParentUnderTheControlsOwnId) {
    AddColumns({150, 60});
    CCustomTreeChildCtrl& tree = columns_.GetTreeCtrl();
    HTREEITEM first = tree.InsertItem(L"First\t1\t");
    HTREEITEM second = tree.InsertItem(L"Second\t2\t");
    host_.notices.clear();

    tree.SelectItem(first);
    ASSERT_TRUE(host_.Heard(TVN_SELCHANGEDW));
    for (const Notice& notice : host_.notices) {
        // Notices from the tree are sent on under the control's own id and with the column tree as
        // sender.
        EXPECT_EQ(notice.id, static_cast<UINT_PTR>(IDC_COLUMN_TREE));
        EXPECT_EQ(notice.from, Self());
    }
    // The parent's answer goes back to the tree: a refused change leaves the selection.
    host_.vetoedCode = TVN_SELCHANGINGW;
    tree.SelectItem(second);
    EXPECT_EQ(Selected(), first);
    host_.vetoedCode = 0;

    // A header's own notices go up too, the custom drawing of the tree does not.
    host_.notices.clear();
    // Repainting makes the tree send NM_CUSTOMDRAW, which the column tree keeps to itself.
    InvalidateRect(tree_, nullptr, TRUE);
    UpdateWindow(tree_);
    EXPECT_FALSE(host_.Heard(NM_CUSTOMDRAW));
    HWND header = Part(CColumnTreeCtrl::kHeaderId);
    // A header click is posted the same way as in Click, with the button-up queued first, and
    // HDN_ITEMCLICKW must reach the host.
    PostMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(20, 5));
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
    MSG msg{};
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageW(&msg);
    }
    EXPECT_TRUE(host_.Heard(HDN_ITEMCLICKW));

    host_.notices.clear();
    SendMessageW(tree_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(second));
    ASSERT_TRUE(host_.Heard(TVN_DELETEITEMW));
    // The deletion notice is the last one recorded and still carries the control's id.
    EXPECT_EQ(host_.notices.back().id, static_cast<UINT_PTR>(IDC_COLUMN_TREE));
}

TEST_F(ColumnTreeTest, ClicksCountOnTheLabelTextOnly) {
    AddColumns({200});
    CCustomTreeChildCtrl& tree = columns_.GetTreeCtrl();
    HTREEITEM first = tree.InsertItem(L"First\t");
    HTREEITEM second = tree.InsertItem(L"Second\t");
    tree.SelectItem(first);
    const RECT label = LabelRect(second);
    const int middle = (label.top + label.bottom) / 2;
    host_.notices.clear();

    // Right of the text in a one-column tree: only the focus moves (where the dialog could be
    // made the active window: tests in other processes run at the same time).
    SetForegroundWindow(host_.GetSafeHwnd());
    SetFocus(host_.GetSafeHwnd());
    // The point is 20 pixels right of "Second"'s text: selection and NM_CLICK stay as they were,
    // and focus is checked only if the dialog is active.
    Click(WM_LBUTTONDOWN, POINT{label.left + TextWidthInTree(L"Second") + 20, middle});
    EXPECT_EQ(Selected(), first);
    if (GetActiveWindow() == host_.GetSafeHwnd()) {
        EXPECT_EQ(GetFocus(), tree_);
    }
    EXPECT_FALSE(host_.Heard(NM_CLICK));

    Click(WM_LBUTTONDOWN, POINT{label.left + 4, middle});
    EXPECT_EQ(Selected(), second);
    EXPECT_TRUE(host_.Heard(NM_CLICK));

    // With full-row selection the whole row counts.
    AddStyle(TVS_FULLROWSELECT);
    const RECT firstLabel = LabelRect(first);
    // With TVS_FULLROWSELECT, x = 190, well past the short label, still selects first.
    Click(WM_LBUTTONDOWN, POINT{190, (firstLabel.top + firstLabel.bottom) / 2});
    EXPECT_EQ(Selected(), first);
}

TEST_F(ColumnTreeTest, TheStatusBarShowsTheCellUnderTheMouse) {
    AddColumns({120, 80});
    HTREEITEM item = columns_.GetTreeCtrl().InsertItem(L"Contacts\t42 entries\t");
    const RECT label = LabelRect(item);
    const int middle = (label.top + label.bottom) / 2;
    // x = 140 falls in column 1 (120-199), so the status bar shows that cell's piece; below every
    // item it is emptied.
    SendMessageW(tree_, WM_MOUSEMOVE, 0, MAKELPARAM(140, middle));
    EXPECT_EQ(StatusText(), L"42 entries");
    SendMessageW(tree_, WM_MOUSEMOVE, 0, MAKELPARAM(label.left + 2, middle));
    EXPECT_EQ(StatusText(), L"Contacts");
    SendMessageW(tree_, WM_MOUSEMOVE, 0, MAKELPARAM(20, label.bottom + 60));
    EXPECT_EQ(StatusText(), L"");
}

TEST_F(ColumnTreeTest, DisablingTheControlDisablesItsParts) {
    EnableWindow(Self(), FALSE);
    // The loop walks every id from kHeaderId through kStatusBarId.
    for (UINT id = CColumnTreeCtrl::kHeaderId; id <= CColumnTreeCtrl::kStatusBarId; ++id) {
        EXPECT_FALSE(IsWindowEnabled(Part(id))) << id;
    }
    EnableWindow(Self(), TRUE);
    for (UINT id = CColumnTreeCtrl::kHeaderId; id <= CColumnTreeCtrl::kStatusBarId; ++id) {
        EXPECT_TRUE(IsWindowEnabled(Part(id))) << id;
    }
}

// What the tree shows: each piece in its column, a long label cut before the next column, and
// the selection behind the label's text.
// A label is drawn in the tree's own font, in which a column fitted to it measures it: whole,
// as that font draws it in its cell.
TEST_F(ColumnTreeTest, AFittedLabelIsDrawnWholeInTheTreesFont) {
    AddColumns({150, 50});
    const std::wstring text = L"Personal Folders: Contacts";
    HTREEITEM item = columns_.GetTreeCtrl().InsertItem(text + L"\t\t");
    columns_.AutoSizeColumn(0);
    RECT cell{};
    ASSERT_TRUE(columns_.GetItemRect(item, 0, cell, true));
    RECT client{};
    GetClientRect(tree_, &client);
    // The tree paints itself into a memory bitmap. The expected picture is the window background
    // plus the text drawn in the tree's font, centred vertically in the cell.
    CMemoryDC picture(nullptr, client.right, client.bottom);
    SendMessageW(tree_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(picture.GetSafeHdc()),
                 PRF_CLIENT | PRF_ERASEBKGND);
    CMemoryDC expected(nullptr, client.right, client.bottom);
    HDC dc = expected.GetSafeHdc();
    FillRect(dc, &client, GetSysColorBrush(COLOR_WINDOW));
    CSelectObject font(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(tree_, WM_GETFONT, 0, 0)));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &cell,
              DT_LEFT | DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE);
    // Only pixels inside the text cell are compared, and a single differing pixel fails the test.
    int differing = 0;
    for (int x = cell.left; x < cell.right; ++x) {
        for (int y = cell.top; y < cell.bottom; ++y) {
            differing += GetPixel(picture.GetSafeHdc(), x, y) != GetPixel(dc, x, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(ColumnTreeTest, PiecesAreDrawnInTheirColumns) {
    AddColumns({120, 100});
    CCustomTreeChildCtrl& tree = columns_.GetTreeCtrl();
    HTREEITEM item = tree.InsertItem(L"A label far too long for its column of the tree\tRight\t");
    HTREEITEM other = tree.InsertItem(L"Other\t\t");
    // The selection is drawn whether or not the tree has the focus, which tests running at the
    // same time may take away.
    AddStyle(TVS_SHOWSELALWAYS);
    tree.SelectItem(other);
    const RECT label = LabelRect(item);
    const RECT otherLabel = LabelRect(other);
    // The tree is drawn into a bitmap of its own, so that windows of other tests running at the
    // same time cannot show through.
    RECT client{};
    GetClientRect(tree_, &client);
    CMemoryDC picture(nullptr, client.right, client.bottom);
    HDC dc = picture.GetSafeHdc();
    auto draw = [&] {
        SendMessageW(tree_, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc),
                     PRF_CLIENT | PRF_ERASEBKGND);
    };
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    // Checks a column span of a row for any pixel that is not the window colour, skipping 2 pixels
    // at top and bottom.
    auto inked = [&](int left, int right, const RECT& row) {
        for (int x = left; x < right; ++x) {
            for (int y = row.top + 2; y < row.bottom - 2; ++y) {
                if (GetPixel(dc, x, y) != window) {
                    return true;
                }
            }
        }
        return false;
    };
    draw();
    EXPECT_TRUE(inked(label.left, 110, label));
    // The first column's cell ends at 114, so 116-117 must stay blank. So must 121-125: column 1's
    // text starts at least 6 past 121.
    EXPECT_FALSE(inked(116, 118, label)) << "the label runs into the second column";
    EXPECT_FALSE(inked(121, 126, label));
    RECT right{};
    ASSERT_TRUE(columns_.GetItemRect(item, 1, right, true));
    EXPECT_TRUE(inked(right.left, right.right, label));
    // The selected item's highlight covers its text, not the whole row.
    EXPECT_NE(GetPixel(dc, otherLabel.left + 1, otherLabel.top + 2), window);
    // The highlight starts at the label but does not reach x = 112, so it is not spread across the
    // row.
    EXPECT_EQ(GetPixel(dc, 112, otherLabel.top + 2), window);

    // Moved by the keyboard, the selection is drawn where it went and nowhere else.
    SendMessageW(tree_, WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(Selected(), item);
    draw();
    EXPECT_NE(GetPixel(dc, label.left + 1, label.top + 2), window);
    EXPECT_EQ(GetPixel(dc, otherLabel.left + 1, otherLabel.top + 2), window);
}

} // namespace
