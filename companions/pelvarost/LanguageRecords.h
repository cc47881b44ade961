// The language list as GetLanguages hands it out: a safe array of PelvarostLanguage records,
// described to COM by the record's entry in the embedded type library, so that the caller's
// SafeArrayDestroy also frees the records' strings.
#pragma once

#include "LanguageCatalog.h"

#include "Pelvarost.h"

#include <vector>

HRESULT MakeLanguageRecords(const std::vector<LanguageEntry>& languages, SAFEARRAY** records);
