// What a grid keeps between the steps of one print cycle.
#pragma once

#include "GridCtrl.h"

#include "ui/UiHandles.h"

#include <vector>

struct CGridCtrl::PrintState {
    CFont font;
    SIZE charSize{};
    SIZE paper{};       // printer pixels
    SIZE logicalPage{}; // grid pixels
    int pageHeight = 0; // room for data rows
    int pageWidth = 0;  // room for data columns
    int multiplier = 1; // horizontal pages per band of rows
    std::vector<int> pageStarts; // first data row of each band, from the first data row
    int printRow = 0;
    int printCol = 0;
};
