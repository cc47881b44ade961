// The six pages of the options window and the tree beside their tabs, kept in step: a click on a
// tree item shows its page, and a tab chosen marks its page's item.
#pragma once

#include "WindowTextIds.h"

#include <array>

// The pages in their order: the order of their slots and of the window's start page.
enum OptionPage {
    kPageLanguage,
    kPageFormat,
    kPagePhoneBookSync,
    kPageCalendarSync,
    kPageBackup,
    kPageDial,
    kOptionPageCount
};

// Each page's tab title.
constexpr std::array<int, kOptionPageCount> kOptionPageTitles = {
    kStrLanguagePage,      kStrFormatPage,  kStrPhoneBookSyncPage,
    kStrCalendarSyncPage,  kStrBackupPage,  kStrDialPage};

// An item of the tree, in the order the items are inserted.
struct OptionTreeEntry {
    int textId;
    OptionPage page;  // the page a click on the item shows
    bool underSync;   // a child of the "Synchronization" item
    bool isPagesItem; // the item that stands for its page (the parent only leads to one)
};
constexpr OptionTreeEntry kOptionTree[] = {
    {kStrLanguagePage, kPageLanguage, false, true},
    {kStrFormatPage, kPageFormat, false, true},
    {kStrSyncPages, kPagePhoneBookSync, false, false},
    {kStrPhoneBookSyncPage, kPagePhoneBookSync, true, true},
    {kStrCalendarSyncPage, kPageCalendarSync, true, true},
    {kStrBackupPage, kPageBackup, false, true},
    {kStrDialPage, kPageDial, false, true},
};

// The tab index of each page, -1 for a page that is not added.
using OptionPageTabs = std::array<int, kOptionPageCount>;

// The page whose tab has that index; -1 when no page has it. Pages that are not added leave no
// gap in the tabs, so the index alone does not name the page.
int PageOfTab(const OptionPageTabs& tabs, int tabIndex);
