/*
 * Fills each storage of the simulated phone with the fields the program's phone database defines
 * for it, along with each field's quoted-printable flag. The loader gets a copy step instead of a
 * decoder, so the XML is read as it stands.
 */
#include "SimDatabase.h"

#include "PhoneDatabase.h"

#include <windows.h>

namespace {

constexpr int kResultCopyFailed = 0x1001;

// The database XML is read as it stands: "decoding" it is a copy to where the loader wants it.
int CopyPlainDatabase(const std::wstring& source, const std::wstring& target) {
    return CopyFileW(source.c_str(), target.c_str(), FALSE) ? 0 : kResultCopyFailed;
}

} // namespace

int LoadSimDatabase(const std::wstring& path, CSimPhone& phone, std::wstring& error) {
    CPhoneDatabase database;
    int result = database.Load(path, CopyPlainDatabase);
    // On failure no storage has been touched yet.
    if (result != 0) {
        error = L"cannot load the phone database " + path;
        return result;
    }
    for (int storage = 0; storage < kStorageCount; ++storage) {
        const RecFieldList& definitions = database.GetFieldList(static_cast<StorageIndex>(storage));
        std::vector<SimField_s> fields;
        for (int position = 0; position < definitions.GetCount(); ++position) {
            const RecField_s& definition = definitions[position];
            // Definitions not marked valid are skipped; the rest keep the database's order.
            if (definition.ValidField == 1) {
                fields.push_back({definition.FieldID, definition.NeedQpCoding == 1});
            }
        }
        phone.Storage(storage).SetFields(std::move(fields));
    }
    return 0;
}
