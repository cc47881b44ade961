// Resource ids of Hobrine.dll.
#pragma once

#define IDS_PROJNAME 100
#define IDR_DIALCTRL 101
