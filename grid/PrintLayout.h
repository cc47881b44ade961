// How the rows of a printed grid fall onto pages: rows are added to a page until the next one no
// longer fits; a row taller than a page gets a page of its own.
#pragma once

#include <vector>

// The first row (index into heights) of each page, in page order; one page for no rows.
std::vector<int> PrintPageStarts(const std::vector<int>& heights, int pageHeight);
