// The backup and restore page of Tavik.exe driven from outside as a user drives it: the storages
// ticked in its tree, the file answered in the file dialog.
#pragma once

#include "BackupResource.h"
#include "ProgramFixture.h"
#include "UiDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

// The storage tree inside the page's column tree.
inline HWND StorageTree(HWND page) {
    return FindWindowExW(uidriver::Control(page, IDC_BACKUP_TREE), nullptr, WC_TREEVIEWW, nullptr);
}

inline std::vector<bool> TickedItems(HWND tree) {
    std::vector<bool> ticked;
    for (const uidriver::TreeItemState& item : uidriver::TreeItems(tree)) {
        ticked.push_back(item.checked);
    }
    return ticked;
}

// Backup, the file answered with path; a file there is replaced when the user agrees.
inline void StartBackup(DWORD processId, HWND page, const std::filesystem::path& path) {
    using namespace uidriver;
    HWND backup = Control(page, IDC_BACKUP_BACKUP);
    ASSERT_TRUE(WaitUntil([&] { return IsEnabled(backup); }, kWindowMs));
    Click(backup);
    HWND dialog = WaitForFileDialog(processId, kWindowMs);
    ASSERT_NE(dialog, nullptr);
    // The system's dialog works on a thread of its own, so that the page answers meanwhile.
    EXPECT_NE(GetWindowThreadProcessId(dialog, nullptr), GetWindowThreadProcessId(page, nullptr));
    const bool replacing = std::filesystem::exists(path);
    AnswerFileDialog(dialog, path.wstring(), 1);
    if (replacing) {
        HWND question = WaitForMessageBox(processId, kWindowMs);
        ASSERT_NE(question, nullptr);
        // The file dialog's own question.
        AnswerMessageBox(question, L"File already exists.\nDo you want to replace it?", IDYES);
    }
}

// The restore page's Select, the backup file answered with path; Restore can then be pressed.
inline void ChooseBackupFile(DWORD processId, HWND page, const std::filesystem::path& path) {
    using namespace uidriver;
    Click(Control(page, IDC_BACKUP_OPEN));
    HWND dialog = WaitForFileDialog(processId, kWindowMs);
    ASSERT_NE(dialog, nullptr);
    AnswerFileDialog(dialog, path.wstring(), 1);
    ASSERT_TRUE(WaitUntil([&] { return IsEnabled(Control(page, IDC_BACKUP_RESTORE)); }, kWindowMs));
}

// The restore's question of the write rule answered with the rule's button for every storage:
// its check box ticked first.
inline void AnswerWriteRuleForAll(HWND rule, int ruleButton) {
    using namespace uidriver;
    Click(Control(rule, IDC_PROMPT_REMEMBER));
    ASSERT_TRUE(WaitUntil(
        [&] { return CheckState(Control(rule, IDC_PROMPT_REMEMBER)) == BST_CHECKED; }, kWindowMs));
    Click(Control(rule, ruleButton));
}
