/*
 * Loads and saves the simulated phone's contents as an XML document. LoadSimContents parses the
 * file and gives a copy of the phone to CContentsReader. The reader walks the root's children in
 * document order and reads each Storage element (its capacity, field selection, records and
 * fields) and each Sent element into that copy. Only when every check has passed does the copy
 * replace the caller's phone. FormatSimContents writes the same layout back out, and
 * SaveSimContents converts it to UTF-8 and replaces the file. The reader's place_ names the
 * storage or SMS being read, so Fail can put it in front of the message.
 */
#include "SimContents.h"

#include "SimRecordCommand.h"
#include "SimWireText.h"
#include "TextCodecs.h"
#include "WholeFile.h"
#include "XmlDocument.h"
#include "XmlText.h"

#include <algorithm>
#include <vector>

namespace {

constexpr wchar_t kRootPath[] = L"/PhoneSim";
constexpr wchar_t kStorageElement[] = L"Storage";
constexpr wchar_t kRecordElement[] = L"Record";
constexpr wchar_t kFieldElement[] = L"Field";
constexpr wchar_t kSentElement[] = L"Sent";
// More slots than any phone the program knows; keeps a typing error from allocating wildly.
constexpr int32_t kMaxCapacity = 100000;

// Accepts only printable ASCII (0x20 to 0x7E). On failure ascii holds the part converted so far.
// Empty text gives true and an empty string.
bool ToAscii(const std::wstring& text, std::string& ascii) {
    ascii.clear();
    for (wchar_t c : text) {
        if (c < 0x20 || c > 0x7E) {
            return false;
        }
        ascii += static_cast<char>(c);
    }
    return true;
}

// Narrows the text to ASCII first, so a wide or control character is refused before ParseDecimal
// ever sees it.
bool ReadNumber(const std::wstring& text, int32_t& value) {
    std::string ascii;
    return ToAscii(text, ascii) && ParseDecimal(ascii, value);
}

// Reads one parsed document into one phone. Each step calls RestorePos with the saved tag of the
// child it works on before it reads that child's name, attributes or data, because all of these
// are read at the document's current position.
class CContentsReader {
public:
    CContentsReader(CXmlDocument& doc, CSimPhone& phone) : doc_(doc), phone_(phone) {}

    bool Read() {
        if (!doc_.SeekPath(kRootPath)) {
            return Fail(L"no <PhoneSim> root element");
        }
        if (!ReadPhoneAttributes()) {
            return false;
        }
        // Clears the sent SMS so that the file's Sent elements replace the phone's list instead of
        // adding to it.
        phone_.ClearSentSms();
        std::vector<S_XmlNodeTag> storages;
        doc_.EnumChildren(storages);
        // Sent and Storage elements may come in any order. Any other element name fails the whole
        // load.
        for (const S_XmlNodeTag& tag : storages) {
            doc_.RestorePos(tag);
            const std::wstring element = doc_.GetNodeName();
            if (element == kSentElement) {
                if (!ReadSent()) {
                    return false;
                }
                continue;
            }
            if (element != kStorageElement) {
                return Fail(L"unexpected element <" + element + L">");
            }
            if (!ReadStorage()) {
                return false;
            }
        }
        return true;
    }

    const std::wstring& Error() const { return error_; }

private:
    bool Fail(const std::wstring& message) {
        // For example, a second "PB/ME" storage gives "PB/ME: storage listed twice".
        error_ = place_.empty() ? message : place_ + L": " + message;
        return false;
    }

    bool ReadPhoneAttributes() {
        std::string firmware;
        if (!ToAscii(doc_.GetAttrib(L"Firmware"), firmware)) {
            return Fail(L"Firmware must be printable ASCII");
        }
        // An empty Firmware attribute leaves the phone's firmware as it was.
        if (!firmware.empty()) {
            phone_.SetFirmware(firmware);
        }
        for (int slot : {1, 2}) {
            std::wstring present = doc_.GetAttrib(slot == 1 ? L"Sim1" : L"Sim2");
            if (!present.empty() && present != L"0" && present != L"1") {
                return Fail(L"Sim" + std::to_wstring(slot) + L" must be 0 or 1");
            }
            // Only "0" turns a slot off, so a missing Sim1 or Sim2 attribute counts as present.
            phone_.SetSimPresent(slot, present != L"0");
        }
        return true;
    }

    bool ReadSent() {
        // After the clear at the start of Read, the n-th Sent element is named "sent SMS n".
        place_ = L"sent SMS " + std::to_wstring(phone_.SentSms().size() + 1);
        SimSentSms_s sms;
        int32_t slot = 0;
        int32_t coding = 0;
        if (!ReadNumber(doc_.GetAttrib(L"Sim"), slot) || (slot != 1 && slot != 2)) {
            return Fail(L"Sim must be 1 or 2");
        }
        if (!ReadNumber(doc_.GetAttrib(L"Coding"), coding)) {
            return Fail(L"Coding must be a number");
        }
        sms.slot = slot;
        sms.coding = coding;
        sms.number = doc_.GetAttrib(L"Number");
        sms.text = doc_.GetData();
        phone_.RecordSentSms(std::move(sms));
        return true;
    }

    bool ReadStorage() {
        std::wstring name = doc_.GetAttrib(L"Name");
        place_ = name;
        storage_ = SimStorageFromName(name);
        if (storage_ < 0) {
            return Fail(L"no storage of that name");
        }
        // A storage may appear only once. Without this check, a second element of the same name
        // would erase the records the first one had just loaded.
        if (std::find(seen_.begin(), seen_.end(), storage_) != seen_.end()) {
            return Fail(L"storage listed twice");
        }
        seen_.push_back(storage_);
        int32_t capacity = 0;
        if (!ReadNumber(doc_.GetAttrib(L"Capacity"), capacity) || capacity < 0 ||
            capacity > kMaxCapacity) {
            return Fail(L"Capacity must be a number from 0 to " + std::to_wstring(kMaxCapacity));
        }
        // Setting the capacity and then erasing means records carried in the copied phone never
        // survive into the loaded one.
        CSimStorage& storage = phone_.Storage(storage_);
        storage.SetCapacity(capacity);
        storage.EraseAll();
        // The field selection is applied before any record is read, so ReadField checks each field
        // against the storage after SetFields.
        if (!ReadFieldSelection(storage)) {
            return false;
        }
        std::vector<S_XmlNodeTag> records;
        doc_.EnumChildren(records);
        for (size_t i = 0; i < records.size(); ++i) {
            doc_.RestorePos(records[i]);
            // i + 1 is the record's 1-based place among the storage's children. Call logs use it
            // as the record's index.
            if (!ReadRecord(storage, static_cast<int32_t>(i + 1))) {
                return false;
            }
        }
        return true;
    }

    // An empty Fields attribute keeps the storage's current fields. Otherwise the value is split
    // at commas. For "0,1,2" the pieces are "0", "1" and "2". After the last piece, comma equals
    // the size, start becomes size + 1, and the loop ends.
    bool ReadFieldSelection(CSimStorage& storage) {
        std::wstring selection = doc_.GetAttrib(L"Fields");
        if (selection.empty()) {
            return true;
        }
        std::vector<SimField_s> chosen;
        size_t start = 0;
        while (start <= selection.size()) {
            // find returns npos when no comma is left. Clamping it to the size makes the last
            // piece run to the end of the text.
            size_t comma = std::min(selection.find(L',', start), selection.size());
            int32_t id = 0;
            const SimField_s* field = nullptr;
            if (!ReadNumber(selection.substr(start, comma - start), id) ||
                !(field = storage.FindField(id))) {
                return Fail(L"Fields names a field the phone database does not give the storage");
            }
            chosen.push_back(*field);
            start = comma + 1;
        }
        storage.SetFields(std::move(chosen));
        return true;
    }

    bool ReadRecord(CSimStorage& storage, int32_t position) {
        if (doc_.GetNodeName() != kRecordElement) {
            return Fail(L"unexpected element <" + doc_.GetNodeName() + L">");
        }
        // In a call log, Index is optional and defaults to the position; when it is given, it must
        // equal the position, so a third record with Index="2" fails. Every other storage requires
        // Index.
        bool callLog = storage_ >= kStorageChMissed && storage_ <= kStorageChDialed;
        std::wstring indexText = doc_.GetAttrib(L"Index");
        int32_t index = position;
        if ((!callLog || !indexText.empty()) && !ReadNumber(indexText, index)) {
            return Fail(L"record " + std::to_wstring(position) + L": Index must be a number");
        }
        if (callLog && index != position) {
            return Fail(L"record index " + std::to_wstring(index) + L" is not its position");
        }
        if (index < 1 || index > storage.Capacity()) {
            return Fail(L"record index " + std::to_wstring(index) + L" is outside the capacity");
        }
        // Earlier records were already Put, so Find catches a repeated index within the same
        // storage.
        if (storage.Find(index)) {
            return Fail(L"record index " + std::to_wstring(index) + L" is used twice");
        }
        // The record is gathered on its own and stored only after all of its fields have passed.
        SimRecord record;
        std::vector<S_XmlNodeTag> fields;
        doc_.EnumChildren(fields);
        for (const S_XmlNodeTag& tag : fields) {
            doc_.RestorePos(tag);
            if (!ReadField(storage, index, record)) {
                return false;
            }
        }
        storage.Put(index, std::move(record));
        return true;
    }

    bool ReadField(const CSimStorage& storage, int32_t index, SimRecord& record) {
        std::wstring where = L"record " + std::to_wstring(index) + L": ";
        int32_t id = 0;
        if (doc_.GetNodeName() != kFieldElement || !ReadNumber(doc_.GetAttrib(L"Id"), id)) {
            return Fail(where + L"expected <Field Id=\"number\">");
        }
        const SimField_s* field = storage.FindField(id);
        // Id 0 is refused even when the storage has field 0. The executor's Read reports field 0
        // from the record's index and never from stored text.
        if (id == 0 || !field) {
            return Fail(where + L"field " + std::to_wstring(id) +
                        L" is not a field of the storage");
        }
        if (record.count(id)) {
            return Fail(where + L"field " + std::to_wstring(id) + L" given twice");
        }
        std::wstring text = doc_.GetData();
        // A field that is not quoted-printable must pass IsPlainWireText; the message spells out
        // what that test refuses.
        if (!field->quotedPrintable && !IsPlainWireText(text)) {
            return Fail(where + L"field " + std::to_wstring(id) +
                        L" cannot carry that text (a quote, comma, line end or a character "
                        L"above U+00FF)");
        }
        // Empty text stores nothing, so an empty Field element reads the same as no Field element.
        if (!text.empty()) {
            record[id] = std::move(text);
        }
        return true;
    }

    CXmlDocument& doc_;
    CSimPhone& phone_;
    std::wstring error_;
    std::wstring place_;
    int storage_ = -1;
    std::vector<int> seen_;
};

} // namespace

bool LoadSimContents(const std::wstring& path, CSimPhone& phone, std::wstring& error) {
    CXmlDocument doc;
    if (!doc.Load(path)) {
        error = path + L": " + doc.GetError();
        return false;
    }
    // The copy keeps the fields the phone already has, which FindField needs when checking Fields
    // and Field Ids.
    CSimPhone loaded = phone;
    CContentsReader reader(doc, loaded);
    if (!reader.Read()) {
        error = path + L": " + reader.Error();
        return false;
    }
    phone = std::move(loaded);
    return true;
}

namespace {

std::wstring Escaped(const std::wstring& text) {
    return XmlEscape(text, true, false);
}

// Joins the field ids with commas (for example "0,1,2"), the form ReadFieldSelection splits.
std::wstring FieldList(const CSimStorage& storage) {
    std::wstring ids;
    for (const SimField_s& field : storage.Fields()) {
        ids += (ids.empty() ? L"" : L",") + std::to_wstring(field.id);
    }
    return ids;
}

} // namespace

std::wstring FormatSimContents(const CSimPhone& phone) {
    // Firmware bytes are widened one by one; the loader accepts only printable ASCII there.
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PhoneSim Firmware=\"" +
                        Escaped(std::wstring(phone.Firmware().begin(), phone.Firmware().end())) +
                        L"\" Sim1=\"" + (phone.IsSimPresent(1) ? L"1" : L"0") + L"\" Sim2=\"" +
                        (phone.IsSimPresent(2) ? L"1" : L"0") + L"\">\n";
    for (int index = 0; index < kStorageCount; ++index) {
        const CSimStorage& storage = phone.Storage(index);
        // Storages with no capacity and no records are left out.
        if (storage.Capacity() == 0 && storage.Used() == 0) {
            continue;
        }
        text += L"  <Storage Name=\"" + SimStorageName(index) + L"\" Capacity=\"" +
                std::to_wstring(storage.Capacity()) + L"\" Fields=\"" + FieldList(storage) +
                L"\">\n";
        // For call logs, the loader requires each Index to equal the record's place in document
        // order. Output therefore reads back only if Records() yields indices 1, 2, 3 and so on,
        // in order.
        for (const auto& [recordIndex, record] : storage.Records()) {
            text += L"    <Record Index=\"" + std::to_wstring(recordIndex) + L"\">";
            for (const auto& [id, value] : record) {
                text += L"<Field Id=\"" + std::to_wstring(id) + L"\">" + Escaped(value) +
                        L"</Field>";
            }
            text += L"</Record>\n";
        }
        text += L"  </Storage>\n";
    }
    for (const SimSentSms_s& sms : phone.SentSms()) {
        text += L"  <Sent Sim=\"" + std::to_wstring(sms.slot) + L"\" Number=\"" +
                Escaped(sms.number) + L"\" Coding=\"" + std::to_wstring(sms.coding) + L"\">" +
                Escaped(sms.text) + L"</Sent>\n";
    }
    return text + L"</PhoneSim>\n";
}

bool SaveSimContents(const CSimPhone& phone, const std::wstring& path, std::wstring& error) {
    std::vector<uint8_t> bytes;
    // Encodes the text as UTF-8 to match the encoding the XML declaration names.
    Ucs2ToUtf8(FormatSimContents(phone), bytes);
    return ReplaceWholeFile(path, bytes, error);
}
