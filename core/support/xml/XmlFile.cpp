// Loading and saving a CXmlDocument as a UTF-8 file.
#include "XmlDocument.h"

#include "StringUtil.h"
#include "WholeFile.h"
#include "XmlFileCoding.h"

bool CXmlDocument::Load(const std::wstring& path) {
    std::vector<uint8_t> bytes;
    // On a read failure ReadWholeFile fills error_, and the text, table and cursor stay as they
    // were.
    if (!ReadWholeFile(path, bytes, error_)) {
        return false;
    }
    return SetDocUtf8(bytes);
}

bool CXmlDocument::SetDocUtf8(std::span<const uint8_t> bytes) {
    std::wstring text = XmlTextFromUtf8(bytes);
    // Set before Parse, which appends any parse error after ", ".
    error_ = FormatString(L"%s%d bytes to %d wide chars", L"", static_cast<int>(bytes.size()),
                          static_cast<int>(text.size()));
    doc_ = std::move(text);
    return Parse();
}

bool CXmlDocument::Save(const std::wstring& path) {
    const std::vector<uint8_t> bytes = XmlTextToUtf8(doc_);
    if (!ReplaceWholeFile(path, bytes, error_)) {
        // error_ is overwritten with the size summary only after the file has been replaced.
        return false;
    }
    error_ = FormatString(L"%d wide chars to %s%d bytes", static_cast<int>(doc_.size()), L"",
                          static_cast<int>(bytes.size()));
    return true;
}
