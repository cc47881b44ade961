// A cell's address and a rectangular block of cells of a grid.
//
// CCellID (-1,-1) is no cell; CCellRange (-1,-1,-1,-1) is no range. Whether an address lies inside
// a particular grid is the grid's question (CGridCtrl::IsValid); these types only know their own
// numbers.
#pragma once

struct CCellID {
    int row = -1;
    int col = -1;

    CCellID() = default;
    CCellID(int cellRow, int cellCol) : row(cellRow), col(cellCol) {}

    bool IsValid() const { return row >= 0 && col >= 0; }
    bool operator==(const CCellID&) const = default;
};

class CCellRange {
public:
    CCellRange() = default;
    CCellRange(int minRow, int minCol, int maxRow, int maxCol)
        : minRow_(minRow), minCol_(minCol), maxRow_(maxRow), maxCol_(maxCol) {}

    void Set(int minRow, int minCol, int maxRow, int maxCol) {
        minRow_ = minRow;
        minCol_ = minCol;
        maxRow_ = maxRow;
        maxCol_ = maxCol;
    }
    void SetMinRow(int row) { minRow_ = row; }
    void SetMinCol(int col) { minCol_ = col; }
    void SetMaxRow(int row) { maxRow_ = row; }
    void SetMaxCol(int col) { maxCol_ = col; }

    int GetMinRow() const { return minRow_; }
    int GetMinCol() const { return minCol_; }
    int GetMaxRow() const { return maxRow_; }
    int GetMaxCol() const { return maxCol_; }
    int GetRowSpan() const { return maxRow_ - minRow_ + 1; }
    int GetColSpan() const { return maxCol_ - minCol_ + 1; }

    bool IsValid() const {
        return minRow_ >= 0 && minCol_ >= 0 && maxRow_ >= 0 && maxCol_ >= 0 &&
               minRow_ <= maxRow_ && minCol_ <= maxCol_;
    }
    bool InRange(int row, int col) const {
        return row >= minRow_ && row <= maxRow_ && col >= minCol_ && col <= maxCol_;
    }
    bool InRange(const CCellID& cell) const { return InRange(cell.row, cell.col); }
    CCellID GetTopLeft() const { return {minRow_, minCol_}; }

    bool operator==(const CCellRange&) const = default;

private:
    int minRow_ = -1;
    int minCol_ = -1;
    int maxRow_ = -1;
    int maxCol_ = -1;
};
