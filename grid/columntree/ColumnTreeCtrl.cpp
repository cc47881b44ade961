#include "ColumnTreeCtrl.h"

#include "ColumnText.h"
#include "ColumnTreeLayout.h"

#include "ui/Gdi.h"

#include <shlwapi.h>

#include <algorithm>

IMPLEMENT_RUNTIME_CLASS(CColumnTreeCtrl, CStatic)

namespace {

constexpr RECT kNoRect{0, 0, 0, 0};
// Columns after the first start their texts this far right of the divider; the common controls
// from version 6 on draw header texts further in.
constexpr int kTextOffsetClassic = 6;
constexpr int kTextOffsetVersion6 = 9;
constexpr DWORD kDllVersionInfoSize = 20;
// A cell's text keeps off the dividers and the row's edges by these.
constexpr int kDividerGap = 1;
constexpr int kLabelInset = 2;
constexpr int kTextInsetRight = 2;
constexpr int kTextInsetY = 1;
// The label keeps this far left of the first column's divider.
constexpr int kLabelRightMargin = 4;
// A column fitted to its texts: room beside the widest piece (a label's text is drawn inside its
// insets and margin, or it ends in an ellipsis), and the least width it keeps.
constexpr int kLabelFitSlack = kLabelInset + kTextInsetRight + kLabelRightMargin;
constexpr int kPieceFitSlack = 16;
constexpr int kMinColumnWidth = 10;
// The filler header is one item a bit wider than the vertical scroll bar it stands above.
constexpr int kFillerSlack = 5;

int CommonControlsMajorVersion() {
    HMODULE library = GetModuleHandleW(L"comctl32.dll");
    if (!library) {
        return 0;
    }
    auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void*>(GetProcAddress(library, "DllGetVersion")));
    DLLVERSIONINFO version{};
    version.cbSize = kDllVersionInfoSize;
    if (!getVersion || FAILED(getVersion(&version))) {
        return 0;
    }
    return static_cast<int>(version.dwMajorVersion);
}

void Place(HWND window, const RECT& rect) {
    MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void Show(HWND window, bool shown) {
    ShowWindow(window, shown ? SW_SHOW : SW_HIDE);
}

} // namespace

// clang-format off
BEGIN_MESSAGE_MAP(CColumnTreeCtrl, CStatic)
    on::Message(WM_NOTIFY, &CColumnTreeCtrl::OnNotify),
    on::Size(&CColumnTreeCtrl::OnSize),
    on::Message(WM_HSCROLL, &CColumnTreeCtrl::OnHScroll),
    on::Paint(&CColumnTreeCtrl::OnPaint),
    on::Message(WM_ERASEBKGND, &CColumnTreeCtrl::OnEraseBkgnd),
    on::Mouse(WM_MOUSEMOVE, &CColumnTreeCtrl::OnMouseMove),
    on::Message(WM_ENABLE, &CColumnTreeCtrl::OnEnable),
    on::Message(WM_SETTINGCHANGE, &CColumnTreeCtrl::OnSettingChange),
    on::Message(kTreeClientSized, &CColumnTreeCtrl::OnTreeClientSized),
END_MESSAGE_MAP()
// clang-format on

CColumnTreeCtrl::~CColumnTreeCtrl() {
    // The parts' windows go while this object is whole: the tree still forwards the deletion of
    // each item to the parent as the window closes.
    DestroyWindow();
}

bool CColumnTreeCtrl::SubclassWindow(HWND window) {
    if (!CStatic::SubclassWindow(window)) {
        return false;
    }
    Initialize();
    return true;
}

bool CColumnTreeCtrl::SubclassDlgItem(int controlId, HWND dialog) {
    return SubclassWindow(GetDlgItem(dialog, controlId));
}

void CColumnTreeCtrl::Initialize() {
    HWND self = GetSafeHwnd();
    if (!self || tree_.GetSafeHwnd() || !LoadCommonControls()) {
        return;
    }
    // Its own painting covers only the corner box; the parts paint the rest.
    SetWindowLongPtrW(self, GWL_STYLE, GetWindowLongPtrW(self, GWL_STYLE) | WS_CLIPCHILDREN);
    tree_.CreateEx(0, WC_TREEVIEWW, L"", WS_CHILD | WS_VISIBLE | TVS_NOHSCROLL, kNoRect, self,
                   kTreeId);
    header_.Create(WS_VISIBLE | HDS_BUTTONS | HDS_FULLDRAG, kNoRect, self, kHeaderId);
    fillerHeader_.Create(0, kNoRect, self, kFillerHeaderId);
    scrollBar_.CreateEx(0, L"SCROLLBAR", L"", WS_CHILD | SBS_HORZ | SBS_BOTTOMALIGN, kNoRect, self,
                        kScrollBarId);
    statusBar_.Create(WS_VISIBLE | CCS_NOPARENTALIGN | CCS_NORESIZE, self, kStatusBarId);
    const WPARAM font = static_cast<WPARAM>(SendMessageW(self, WM_GETFONT, 0, 0));
    for (HWND part : {tree_.GetSafeHwnd(), header_.GetSafeHwnd(), fillerHeader_.GetSafeHwnd(),
                      statusBar_.GetSafeHwnd()}) {
        SendMessageW(part, WM_SETFONT, font, FALSE);
    }
    textOffset_ = CommonControlsMajorVersion() > 5 ? kTextOffsetVersion6 : kTextOffsetClassic;
    headerHeight_ = MeasureHeaderHeight();
    scrollPosition_ = 0;
    statusBarShown_ = true;
    RecomputeColumns();
}

int CColumnTreeCtrl::InsertColumn(int index, const std::wstring& title, int format, int width) {
    if (ColumnCount() >= kMaxColumns) {
        return -1;
    }
    const int inserted = header_.InsertItem(index, title, width, format);
    if (inserted < 0) {
        return -1;
    }
    std::copy_backward(columnFormats_.begin() + inserted, columnFormats_.end() - 1,
                       columnFormats_.end());
    columnFormats_[inserted] = format;
    if (fillerHeader_.GetItemCount() == 0) {
        fillerHeader_.InsertItem(0, L"", GetSystemMetrics(SM_CXVSCROLL) + kFillerSlack);
    }
    RecomputeColumns();
    return inserted;
}

void CColumnTreeCtrl::ShowStatusBar(bool show) {
    statusBarShown_ = show;
    LayOut();
}

std::wstring CColumnTreeCtrl::GetItemText(HTREEITEM item, int column) const {
    return ColumnPiece(tree_.GetItemText(item), column);
}

bool CColumnTreeCtrl::SetItemText(HTREEITEM item, int column, const std::wstring& text) {
    // A column the header does not have would drop the item's pieces, the new one included.
    if (column < 0 || column >= ColumnCount()) {
        return false;
    }
    std::wstring itemText =
        ReplaceColumnPiece(tree_.GetItemText(item), ColumnCount(), column, text);
    TVITEMW change{};
    change.mask = TVIF_TEXT;
    change.hItem = item;
    change.pszText = itemText.data();
    return SendMessageW(tree_.GetSafeHwnd(), TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change)) !=
           FALSE;
}

bool CColumnTreeCtrl::GetItemRect(HTREEITEM item, int column, RECT& rect, bool textOnly) const {
    if (column < 0 || column >= ColumnCount() || !tree_.GetItemRect(item, rect, textOnly)) {
        return false;
    }
    rect = CellTextRect(column, rect);
    return true;
}

RECT CColumnTreeCtrl::CellTextRect(int column, const RECT& label) const {
    RECT cell{label.left + kLabelInset, label.top + kTextInsetY, LabelRightEdge() - kTextInsetRight,
              label.bottom - kTextInsetY};
    if (column > 0) {
        const int left = ColumnLeft(column);
        cell.left = left + kDividerGap + textOffset_;
        cell.right = left + columnWidths_[column] - kDividerGap - kTextInsetRight;
    }
    return cell;
}

int CColumnTreeCtrl::LabelRightEdge() const {
    return columnWidths_[0] - kLabelRightMargin;
}

CColumnTreeCtrl::HitTestResult CColumnTreeCtrl::HitTest(POINT point) const {
    TVHITTESTINFO hit{};
    hit.pt = POINT{point.x + scrollPosition_, point.y - ShownHeaderHeight()};
    SendMessageW(tree_.GetSafeHwnd(), TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
    if ((hit.flags & (TVHT_ONITEMLABEL | TVHT_ONITEMRIGHT)) == 0) {
        return {hit.hItem, hit.flags, 0};
    }
    int left = 0;
    for (int column = 0; column < ColumnCount(); ++column) {
        if (hit.pt.x >= left && hit.pt.x <= left + columnWidths_[column]) {
            return {hit.hItem, TVHT_ONITEMLABEL, column};
        }
        left += columnWidths_[column];
    }
    return {nullptr, TVHT_NOWHERE, 0};
}

void CColumnTreeCtrl::AutoSizeColumn(int column, int leastWidth) {
    if (column < 0 || column >= ColumnCount()) {
        return;
    }
    HWND tree = tree_.GetSafeHwnd();
    CClientDC dc(tree);
    CSelectObject font(dc.GetSafeHdc(),
                       reinterpret_cast<HGDIOBJ>(SendMessageW(tree, WM_GETFONT, 0, 0)));
    int widest = 0;
    auto first = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0));
    for (HTREEITEM item = first; item;
         item = tree_.GetItemInTreeOrder(item, CCustomTreeChildCtrl::kNextInTreeOrder)) {
        RECT label{};
        if (!tree_.GetItemRect(item, label, true)) {
            continue;
        }
        const int textWidth = TextWidth(dc.GetSafeHdc(), GetItemText(item, column));
        widest = std::max<int>(widest, column == 0 ? label.left + textWidth + kLabelFitSlack
                                                   : textWidth + kPieceFitSlack);
    }
    HDITEMW width{};
    width.mask = HDI_WIDTH;
    width.cxy =
        std::max({widest, column == 0 ? kMinFirstColumnWidth : kMinColumnWidth, leastWidth});
    SendMessageW(header_.GetSafeHwnd(), HDM_SETITEMW, column, reinterpret_cast<LPARAM>(&width));
    RecomputeColumns();
    InvalidateRect(tree, nullptr, FALSE);
}

LRESULT CColumnTreeCtrl::OnNotify(WPARAM, LPARAM lParam) {
    auto& notice = *reinterpret_cast<NMHDR*>(lParam);
    if (notice.hwndFrom == header_.GetSafeHwnd()) {
        // The header speaks Unicode to a Unicode window; both layouts read the same here.
        const auto& change = reinterpret_cast<const NMHEADERW&>(notice);
        switch (notice.code) {
        case HDN_ITEMCHANGINGW:
        case HDN_ITEMCHANGINGA:
            return OnHeaderItemChanging(change) ? TRUE : FALSE;
        case HDN_ITEMCHANGEDW:
        case HDN_ITEMCHANGEDA:
            RecomputeColumns();
            InvalidateRect(tree_.GetSafeHwnd(), nullptr, FALSE);
            return 0;
        case HDN_DIVIDERDBLCLICKW:
        case HDN_DIVIDERDBLCLICKA:
            AutoSizeColumn(change.iItem);
            return 0;
        default:
            return ForwardToParent(notice);
        }
    }
    if (notice.hwndFrom == tree_.GetSafeHwnd()) {
        if (notice.code == NM_CUSTOMDRAW) {
            return OnTreeCustomDraw(reinterpret_cast<NMTVCUSTOMDRAW&>(notice));
        }
        if (notice.code == TVN_ITEMEXPANDEDW || notice.code == TVN_ITEMEXPANDEDA) {
            LayOut();
        }
        return ForwardToParent(notice);
    }
    if (notice.hwndFrom == fillerHeader_.GetSafeHwnd()) {
        return ForwardToParent(notice);
    }
    return 0;
}

bool CColumnTreeCtrl::OnHeaderItemChanging(const NMHEADERW& change) {
    const bool widthChanges = change.pitem && (change.pitem->mask & HDI_WIDTH) != 0;
    return widthChanges && change.iItem == 0 && change.pitem->cxy < kMinFirstColumnWidth;
}

LRESULT CColumnTreeCtrl::ForwardToParent(NMHDR& notice) {
    // The parent knows the column tree, not its parts: the notice goes under its name, and the
    // part gets it back as it sent it, with the parent's answer.
    const NMHDR original = notice;
    notice.hwndFrom = GetSafeHwnd();
    notice.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(GetSafeHwnd()));
    const LRESULT answer = SendMessageW(GetParent(GetSafeHwnd()), WM_NOTIFY, notice.idFrom,
                                        reinterpret_cast<LPARAM>(&notice));
    notice.hwndFrom = original.hwndFrom;
    notice.idFrom = original.idFrom;
    return answer;
}

void CColumnTreeCtrl::OnSize(UINT, int, int) {
    LayOut();
}

LRESULT CColumnTreeCtrl::OnHScroll(WPARAM wParam, LPARAM lParam) {
    if (reinterpret_cast<HWND>(lParam) != scrollBar_.GetSafeHwnd()) {
        return 0;
    }
    RECT client{};
    GetClientRect(GetSafeHwnd(), &client);
    const int neededWidth =
        totalColumnWidth_ + (TreeHasVerticalBar() ? GetSystemMetrics(SM_CXVSCROLL) : 0);
    const int target = HorizontalScrollTarget(LOWORD(wParam), HIWORD(wParam), scrollPosition_,
                                              neededWidth, client.right);
    if (target != scrollPosition_) {
        scrollPosition_ = target;
        LayOut();
    }
    return 0;
}

void CColumnTreeCtrl::OnPaint() {
    CPaintDC paint(GetSafeHwnd());
    if (!IsRectEmpty(&cornerBox_)) {
        FillRect(paint.GetSafeHdc(), &cornerBox_, GetSysColorBrush(COLOR_BTNFACE));
    }
}

LRESULT CColumnTreeCtrl::OnEraseBkgnd(WPARAM, LPARAM) {
    return TRUE; // the parts cover all but the corner box, which OnPaint fills
}

void CColumnTreeCtrl::OnMouseMove(UINT, POINT point) {
    const HitTestResult hit = HitTest(point);
    const std::wstring text = hit.item ? GetItemText(hit.item, hit.column) : std::wstring();
    if (statusBar_.GetText(0) != text) {
        statusBar_.SetText(0, text);
    }
}

LRESULT CColumnTreeCtrl::OnEnable(WPARAM wParam, LPARAM lParam) {
    for (HWND part : {tree_.GetSafeHwnd(), header_.GetSafeHwnd(), fillerHeader_.GetSafeHwnd(),
                      scrollBar_.GetSafeHwnd(), statusBar_.GetSafeHwnd()}) {
        EnableWindow(part, wParam != FALSE);
    }
    return Default(WM_ENABLE, wParam, lParam);
}

LRESULT CColumnTreeCtrl::OnSettingChange(WPARAM wParam, LPARAM lParam) {
    for (HWND part : {tree_.GetSafeHwnd(), scrollBar_.GetSafeHwnd(), header_.GetSafeHwnd(),
                      fillerHeader_.GetSafeHwnd()}) {
        SendMessageW(part, WM_SETTINGCHANGE, wParam, lParam);
    }
    const auto guiFont = reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT));
    SendMessageW(header_.GetSafeHwnd(), WM_SETFONT, guiFont, FALSE);
    SendMessageW(fillerHeader_.GetSafeHwnd(), WM_SETFONT, guiFont, FALSE);
    headerHeight_ = MeasureHeaderHeight();
    LayOut();
    return 0;
}

LRESULT CColumnTreeCtrl::OnTreeClientSized(WPARAM, LPARAM) {
    // While the parts are being placed, LayOut itself looks at the bar once more.
    if (!layingOut_ && TreeHasVerticalBar() != laidOutWithVerticalBar_) {
        LayOut();
    }
    return 0;
}

int CColumnTreeCtrl::ColumnCount() const {
    return std::min(header_.GetItemCount(), kMaxColumns);
}

int CColumnTreeCtrl::ColumnLeft(int column) const {
    int left = 0;
    for (int i = 0; i < column; ++i) {
        left += columnWidths_[i];
    }
    return left;
}

void CColumnTreeCtrl::RecomputeColumns() {
    totalColumnWidth_ = 0;
    columnWidths_.fill(0);
    for (int column = 0; column < ColumnCount(); ++column) {
        HDITEMW item{};
        item.mask = HDI_WIDTH;
        SendMessageW(header_.GetSafeHwnd(), HDM_GETITEMW, column, reinterpret_cast<LPARAM>(&item));
        columnWidths_[column] = item.cxy;
        totalColumnWidth_ += item.cxy;
    }
    tree_.SetFirstColumnWidth(columnWidths_[0]);
    LayOut();
}

bool CColumnTreeCtrl::TreeHasVerticalBar() const {
    // The tree hides a bar it no longer needs but may leave its range as it was.
    HWND tree = tree_.GetSafeHwnd();
    SCROLLINFO range{};
    range.cbSize = sizeof(range);
    range.fMask = SIF_RANGE;
    return (GetWindowLongPtrW(tree, GWL_STYLE) & WS_VSCROLL) != 0 &&
           GetScrollInfo(tree, SB_VERT, &range) && range.nMin != range.nMax;
}

int CColumnTreeCtrl::ShownHeaderHeight() const {
    // A dialog that hides the header (a plain list of check boxes) gets the tree at the top.
    const bool shown = (GetWindowLongPtrW(header_.GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
    return shown ? headerHeight_ : 0;
}

int CColumnTreeCtrl::MeasureHeaderHeight() const {
    RECT client{};
    GetClientRect(GetSafeHwnd(), &client);
    WINDOWPOS position{};
    HDLAYOUT layout{&client, &position};
    SendMessageW(header_.GetSafeHwnd(), HDM_LAYOUT, 0, reinterpret_cast<LPARAM>(&layout));
    return position.cy;
}

void CColumnTreeCtrl::LayOut() {
    if (!tree_.GetSafeHwnd() || layingOut_) {
        return;
    }
    // The tree's new height may bring or take away its vertical bar, which the header and the
    // scrollable width make room for; the second pass settles it.
    layingOut_ = true;
    if (LayOutParts()) {
        LayOutParts();
    }
    layingOut_ = false;
}

bool CColumnTreeCtrl::LayOutParts() {
    RECT client{};
    GetClientRect(GetSafeHwnd(), &client);
    const bool verticalBar = TreeHasVerticalBar();
    laidOutWithVerticalBar_ = verticalBar;
    const ColumnTreeLayout layout =
        LayOutColumnTree({client.right, client.bottom, totalColumnWidth_, ShownHeaderHeight(),
                          verticalBar, statusBarShown_, scrollPosition_,
                          GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)});
    scrollPosition_ = layout.scrollPosition;

    SCROLLINFO scroll{};
    scroll.cbSize = sizeof(scroll);
    scroll.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    scroll.nMax = layout.neededWidth;
    scroll.nPage = static_cast<UINT>(client.right);
    scroll.nPos = scrollPosition_;
    SetScrollInfo(scrollBar_.GetSafeHwnd(), SB_CTL, &scroll, TRUE);

    Place(header_.GetSafeHwnd(), layout.header);
    Place(fillerHeader_.GetSafeHwnd(), layout.filler);
    Show(fillerHeader_.GetSafeHwnd(), layout.fillerShown);
    Place(tree_.GetSafeHwnd(), layout.tree);
    Place(scrollBar_.GetSafeHwnd(), layout.scrollBar);
    Show(scrollBar_.GetSafeHwnd(), layout.horizontalBarShown);
    if (statusBarShown_) {
        Place(statusBar_.GetSafeHwnd(), layout.statusBar);
        statusBar_.SetParts({client.right});
    }
    // Left where it was, the bar would cover the bottom rows of the tree that now takes its room.
    Show(statusBar_.GetSafeHwnd(), statusBarShown_);
    cornerBox_ = layout.horizontalBarShown && verticalBar
                     ? RECT{layout.scrollBar.right, layout.scrollBar.top, client.right,
                            layout.scrollBar.bottom}
                     : kNoRect;
    RedrawWindow(GetSafeHwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    return TreeHasVerticalBar() != verticalBar;
}
