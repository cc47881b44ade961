// Resource ids of the backup and restore page, as the program defines them.
#pragma once

#define IDD_BACKUP 138
#define IDC_BACKUP_OPEN 1006
#define IDC_BACKUP_ACTION 1014
#define IDC_BACKUP_TREE 1030
#define IDC_BACKUP_BACKUP 1142
#define IDC_BACKUP_RESTORE 1143
#define IDC_BACKUP_FILE_LABEL 1144
#define IDC_BACKUP_FILE_NAME 1145
