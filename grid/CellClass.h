// Run-time classes of grid cells: a grid makes its cells from a class it is given as a value, and
// a class can be found by its name, so that a grid or a caller can say "cells of this kind" without
// compiling against the cell's type.
//
//     const CellClass* combo = FindCellClass(L"CGridCellCombo");
//     grid.SetCellType(3, 2, combo);     // the cell at (3, 2) becomes a combo cell
//
// Each cell class declares GRID_DECLARE_CELL_CLASS in its body and GRID_IMPLEMENT_CELL_CLASS in its
// source file; the classes of this library are known by name from the start, a class of another
// library after RegisterCellClass.
#pragma once

#include <string_view>

class CGridCellBase;

struct CellClass {
    const wchar_t* name;
    const CellClass* base;          // null for CGridCellBase
    CGridCellBase* (*create)();     // null for an abstract class
};

// The class of that name, or null.
const CellClass* FindCellClass(std::wstring_view name);
// Makes a class known by name (a class of another library); a second class of a known name is
// refused.
bool RegisterCellClass(const CellClass* cellClass);
// True when cellClass is base or derives from it.
bool IsCellClassDerivedFrom(const CellClass* cellClass, const CellClass* base);

#define GRID_DECLARE_CELL_CLASS(Type)                                                             \
public:                                                                                           \
    static const CellClass* ClassInfo();                                                          \
    const CellClass* GetCellClass() const override { return ClassInfo(); }

#define GRID_IMPLEMENT_CELL_CLASS(Type, Base)                                                     \
    const CellClass* Type::ClassInfo() {                                                          \
        static const CellClass info{L## #Type, Base::ClassInfo(),                                 \
                                    []() -> CGridCellBase* { return new Type; }};                 \
        return &info;                                                                             \
    }
