/*
 * The wired sources sit in one function-local static, made on first use; setters replace it and
 * getters return references into it.
 */
#include "RecordGridSources.h"

namespace {

RecordGridSources_s& Sources() {
    static RecordGridSources_s sources;
    return sources;
}

} // namespace

void SetRecordGridSources(RecordGridSources_s sources) {
    Sources() = std::move(sources);
}

const RecordTextLookup& RecordGridTexts() {
    return Sources().texts;
}

const RecordTextLookup& OwnOrRecordGridTexts(const RecordTextLookup& own) {
    return own ? own : RecordGridTexts();
}
