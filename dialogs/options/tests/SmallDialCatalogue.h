// A small operator catalogue for the options tests: a location with two operators, one
// without any.
#pragma once

#include "DialDatabase.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

constexpr char kSmallDialCatalogue[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<TavikDialDB Version="1.0">
  <Common EntryName="Tavik GPRS" DefaultNumber="*99#"/>
  <Location_1 DisplayName="Nordland">
    <Operator_1 DisplayName="Fjord Mobil">
      <Setting Phone="*99***1#" APN="web.fjord" UserName="fjord" Password="fjordpass"/>
    </Operator_1>
    <Operator_2 DisplayName="Polar Net">
      <Setting Phone="*99#" APN="polar.net" UserName="" Password=""/>
    </Operator_2>
  </Location_1>
  <Location_2 DisplayName="Nowhere"/>
</TavikDialDB>
)";

// Loads the small catalogue from a scratch folder of the running test.
inline void LoadSmallDialCatalogue(CDialDatabase& catalogue) {
    ScratchFolder folder;
    folder.Put(L"DialDb.xml", kSmallDialCatalogue);
    ASSERT_EQ(catalogue.Load(folder.File(L"DialDb.xml")), 0);
    catalogue.SetDisplayLanguage(1033);
}
