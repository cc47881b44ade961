// Resource ids and registry identities of the Quorvi server, shared by its resource script and
// its code.
#pragma once

#define IDS_PROJNAME 100
#define IDR_QUORVI_APPID 101
#define IDR_QUORVICLIENT 103

#ifndef RC_INVOKED
inline constexpr wchar_t kQuorviAppId[] = L"{7ACEC0D6-5A96-413C-AEF1-C9BB055A354A}";
#endif
