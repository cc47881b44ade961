/*
 * Starts a new page at the row that pushes the running height past the page; for example, heights
 * 40, 40, 40 on a 100-pixel page give starts {0, 2}.
 */
#include "PrintLayout.h"

#include <cstddef>

std::vector<int> PrintPageStarts(const std::vector<int>& heights, int pageHeight) {
    std::vector<int> starts{0};
    int running = 0;
    for (int i = 0; i < static_cast<int>(heights.size()); ++i) {
        running += heights[static_cast<std::size_t>(i)];
        if (running > pageHeight && i > starts.back()) {
            starts.push_back(i);
            running = heights[static_cast<std::size_t>(i)];
        }
    }
    return starts;
}
