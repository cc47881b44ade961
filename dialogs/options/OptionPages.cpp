/*
 * Searches the page-to-tab table for the page that owns a given tab index.
 */
#include "OptionPages.h"

int PageOfTab(const OptionPageTabs& tabs, int tabIndex) {
    if (tabIndex < 0) {
        return -1;
    }
    for (int page = 0; page < kOptionPageCount; ++page) {
        if (tabs[page] == tabIndex) {
            return page;
        }
    }
    return -1;
}
