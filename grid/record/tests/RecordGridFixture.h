// What the record grid's tests and benchmark work on: the shipped phone database's field
// definitions, the shipped English texts, the sample phone's phone book, and a window holding one
// themed record grid that logs what the grid tells it.
#pragma once

#include "Storages.h"
#include "ThemeGridCtrl.h"

#include <memory>
#include <string>
#include <vector>

// The calendar grid's column of field 4, the start date.
constexpr int kStartDateColumn = 4;

// The field definitions of a storage as the shipped phone database gives them (a copy).
RecFieldList ShippedFieldList(StorageIndex storage);
// The user-interface texts of a language library of the program folder ("German.dll"), which
// stays loaded for the rest of the test's run.
RecordTextLookup LanguageTexts(const std::wstring& library);
// The English ones.
RecordTextLookup EnglishTexts();
// The phone-book records (PB/ME) of the sample phone, field values by id.
RecordList SamplePhoneBook();
// count records made from the sample phone book, each name numbered so all differ.
RecordList ManyPhoneBookRecords(int count);

// Writes the window as the screen shows it now to a 24-bit BMP file, for people to look at.
void SaveWindowPicture(HWND window, const std::wstring& path);

struct GridNote {
    UINT code;
    int row;
    int col;
};

class RecordGridHost {
public:
    static constexpr UINT kGridId = 1049;

    explicit RecordGridHost(SIZE size = {760, 420});
    ~RecordGridHost();
    RecordGridHost(const RecordGridHost&) = delete;
    RecordGridHost& operator=(const RecordGridHost&) = delete;

    CThemeGridCtrl& Grid() { return *grid_; }
    HWND Window() const { return window_; }
    std::vector<GridNote> notes;
    // Runs the messages waiting in the queue.
    static void Pump();

private:
    static LRESULT CALLBACK HostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    std::unique_ptr<CThemeGridCtrl> grid_;
};
