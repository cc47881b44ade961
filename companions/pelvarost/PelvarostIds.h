// Resource ids of Pelvarost.dll.
#pragma once

#define IDS_PROJNAME 100
#define IDR_PELVAROSTSVR 101
