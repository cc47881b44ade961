// Resource ids and registry identities of the Brellomar server, shared by its resource script
// and its code.
#pragma once

#define IDS_PROJNAME 100
#define IDR_BRELLOMAR_APPID 101
#define IDR_BRELLOMARSVR 102

#ifndef RC_INVOKED
inline constexpr wchar_t kBrellomarAppId[] = L"{1FB020D7-6753-49D7-BD77-EDF4022CA77B}";
#endif
