// The dial-up operator database "DialDb.xml": the locations (countries or regions) and their
// operators with the settings of a GPRS dial-up, read once at engine start. The dial-up dialog
// reads the entry name, the default number and the two lists; the settings' "Dial Location" and
// "Dial Operator" are positions in these lists.
//
//   <TavikDialDB Version="...">
//     <Common EntryName="..." DefaultNumber="..."/>
//     <Location_1 DisplayName="...">                 any name beginning "Location_"
//       <Display><Lang_1033>...</Lang_1033></Display>  names by decimal language id
//       <Operator_1 DisplayName="...">                any name beginning "Operator_"
//         <Display>...</Display>
//         <Setting Phone="..." APN="..." UserName="..." Password="..."/>
//         <PreCommand Command_1="..." Command_2="..."/>  read up to the first missing one
//       </Operator_1>
//     </Location_1>
//   </TavikDialDB>
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Result codes of Load.
constexpr int kDialDbNotLoaded = 0x1005; // the file cannot be read or is not well formed
constexpr int kDialDbNoRoot = 0x1001;    // "/TavikDialDB" is missing

struct DialDisplayName_s {
    int32_t LanguageId = 0;
    std::wstring Text;
};

struct DialOperator_s {
    std::wstring Name;        // its "DisplayName" attribute
    std::wstring DisplayName; // the name in the current display language
    std::vector<DialDisplayName_s> DisplayNames;
    std::wstring PhoneNumber;
    std::wstring Apn;
    std::wstring UserName;
    std::wstring Password;
    std::vector<std::wstring> ExtraCommands; // AT commands sent after the APN, in order
};

struct DialLocation_s {
    std::wstring Name;
    std::wstring DisplayName;
    std::vector<DialDisplayName_s> DisplayNames;
    std::vector<DialOperator_s> Operators; // in document order
};

class CDialDatabase {
public:
    // 0, kDialDbNotLoaded or kDialDbNoRoot. Whatever was loaded before is forgotten first, so a
    // failed load leaves an empty database.
    int Load(const std::wstring& path);
    // Every location's and operator's display name becomes its name in that language, or its
    // "DisplayName" where it has none. Returns the number of locations.
    int SetDisplayLanguage(int languageId);

    const std::wstring& GetVersion() const { return version_; }
    const std::wstring& GetEntryName() const { return entryName_; }
    const std::wstring& GetDefaultNumber() const { return defaultNumber_; }
    const std::vector<DialLocation_s>& GetLocations() const { return locations_; }

private:
    std::wstring version_;
    std::wstring entryName_;
    std::wstring defaultNumber_;
    std::vector<DialLocation_s> locations_;
};

// Loads "DialDb.xml" of the program folder (with its trailing separator) and, when that
// succeeds, sets the display language. Returns Load's result. A missing or broken file leaves
// the database empty without a message: the dial-up dialog then offers only the user's own
// settings.
int LoadDialDatabase(CDialDatabase& database, const std::wstring& programFolder, int languageId);
