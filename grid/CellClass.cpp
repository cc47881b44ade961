/*
 * Keeps the list of cell classes known by name: it starts with this library's classes on first
 * use, and RegisterCellClass adds to it. FindCellClass searches the list in order, and
 * IsCellClassDerivedFrom follows each class's base links.
 */
#include "CellClass.h"

#include "GridCell.h"
#include "SpecialCells.h"

#include <vector>

namespace {

std::vector<const CellClass*>& KnownClasses() {
    // A function-local static, so the list is built on first use, and RegisterCellClass appends to
    // this same vector.
    static std::vector<const CellClass*> classes{
        CGridCellBase::ClassInfo(),   CGridCell::ClassInfo(),
        CGridDefaultCell::ClassInfo(), CGridCellCombo::ClassInfo(),
        CGridCellCheck::ClassInfo(),  CGridCellNumeric::ClassInfo(),
        CGridURLCell::ClassInfo(),    CGridCellDateTime::ClassInfo(),
        CGridCellTavikEdit::ClassInfo(), CGridCellTavikDateTime::ClassInfo(),
    };
    return classes;
}

} // namespace

const CellClass* FindCellClass(std::wstring_view name) {
    for (const CellClass* cellClass : KnownClasses()) {
        if (name == cellClass->name) {
            return cellClass;
        }
    }
    return nullptr;
}

bool RegisterCellClass(const CellClass* cellClass) {
    // A null class, or a name already in the list, is refused. This keeps each name unique, so the
    // first match FindCellClass finds is the only one.
    if (!cellClass || FindCellClass(cellClass->name)) {
        return false;
    }
    KnownClasses().push_back(cellClass);
    return true;
}

bool IsCellClassDerivedFrom(const CellClass* cellClass, const CellClass* base) {
    // Climbs the base links until the null base of the root class; a class counts as derived from
    // itself.
    for (; cellClass; cellClass = cellClass->base) {
        if (cellClass == base) {
            return true;
        }
    }
    return false;
}
