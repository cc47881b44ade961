// Resource ids and registry identities of the Zentabrel server, shared by its resource script
// and its code.
#pragma once

#define IDS_PROJNAME 100
#define IDR_ZENTABREL_APPID 101
#define IDR_ZENTABRELSVR 102

#ifndef RC_INVOKED
inline constexpr wchar_t kZentabrelAppId[] = L"{F94C1B6A-E24E-4F13-885A-1A65D3E9E126}";
#endif
