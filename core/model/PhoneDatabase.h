// The phone database: what the phone holds, field by field, and how long each kind of record
// command may take.
//
// It ships coded as "TavikDB.dat" in the program folder. Load decodes it into a temporary file
// (always removed again), parses it, and reads the field definitions of the twelve storages and
// the command definitions of the five data kinds of the phone type in use. The application owns
// one CPhoneDatabase for the whole run; everything else reads these in-memory definitions.
//
// A database that cannot be loaded leaves IsLoaded() false, and every phone operation must then
// stop with CheckLoaded()'s code and the message kStrDatabaseError instead of running on empty
// definitions.
#pragma once

#include "RecordModel.h"
#include "ResultCodes.h"
#include "Storages.h"
#include "XmlDocument.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

inline constexpr wchar_t kPhoneDatabaseFileName[] = L"TavikDB.dat";
// The phone type whose definitions the program uses.
constexpr int kPhoneTypeInUse = 1;

// The command definitions of one data kind: time-outs in milliseconds and command flags.
struct SystemDef_s {
    int32_t QueryCmd = 1000;
    int32_t ReadCmd = 1000;
    int32_t WriteCmd = 1000;
    int32_t ClearCmd = 1000;
    int32_t SendCmd = 5000;
    int32_t ClearAllOneRecord = 1000;
    int32_t NeedFindEmptyIndex = 0;
    int32_t AllFieldVisible = 0;
    int32_t ClearAllByOneCmd = 0;
};

// Decodes the coded file at codedPath into plainPath; 0 or the file coder's result code.
using FileDecoder =
    std::function<int(const std::wstring& codedPath, const std::wstring& plainPath)>;

class CPhoneDatabase {
public:
    // The whole start-up load: LoadPhoneDatabase, then on success the phone types, the field
    // definitions of every storage, the command definitions of every kind and the all-visible
    // flags. Returns 0, the decoder's code, or kResultDatabaseError (also when the database has
    // no phone type in use, or a storage whose FieldIDs are not 0, 1, 2 ... in list order). On
    // failure nothing is defined and IsLoaded() stays false.
    int Load(const std::wstring& databasePath, const FileDecoder& decode);

    bool IsLoaded() const { return loaded_; }
    // 0 while a database is loaded, else kResultDatabaseError.
    int CheckLoaded() const;

    RecFieldList& GetFieldList(StorageIndex storage) { return fieldLists_.at(storage); }
    const SystemDef_s& GetSystemDef(SystemDefKind kind) const { return systemDefs_.at(kind); }
    const std::wstring& GetDatabasePath() const { return databasePath_; }
    const CXmlDocument& GetDocument() const { return document_; }

    // Refill one list from the FieldDef name ("PB/ME", "SMS", ...) or one kind's command
    // definitions from its type ("PB", ...); a list stays empty and a definition keeps its
    // values while no database is loaded.
    void ReadFieldDef(RecFieldList& list, const std::wstring& name) const;
    void ReadSystemDef(SystemDef_s& def, const std::wstring& type) const;

private:
    // Decodes into a temporary file that is always removed, and parses it.
    int LoadPhoneDatabase(const std::wstring& databasePath, const FileDecoder& decode);
    // The positions of the PhoneType elements with TypeId 0 and 1 (the last of each wins).
    void ReadPhoneTypes();
    void ReadAllDefinitions();
    // A working copy of the document positioned on the phone type in use; the document's own
    // cursor never moves.
    std::optional<CXmlDocument> PhoneTypeInUse() const;

    std::wstring databasePath_;
    CXmlDocument document_;
    bool loaded_ = false;
    std::array<std::optional<S_XmlNodeTag>, 2> phoneTypes_;
    std::array<RecFieldList, kStorageCount> fieldLists_;
    std::array<SystemDef_s, kSystemDefCount> systemDefs_;
};
