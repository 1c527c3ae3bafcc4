/* Numbers of the resources and of the main dialog's controls. Plain macros, as
   the resource compiler reads this file too. The ids of the last two rows cross:
   the other-words row has box 1009 and button 1008, the HTML row box 1007 and
   button 1010. */
#pragma once

#define IDD_MAIN_DIALOG 101
#define IDI_LEXORIN 102

#define IDC_INPUT_PATH 1001
#define IDC_INPUT_BROWSE 1002
#define IDC_LEVEL4_PATH 1003
#define IDC_LEVEL4_BROWSE 1004
#define IDC_LEVEL6_PATH 1005
#define IDC_LEVEL6_BROWSE 1006
#define IDC_HTML_PATH 1007
#define IDC_OTHER_BROWSE 1008
#define IDC_OTHER_PATH 1009
#define IDC_HTML_BROWSE 1010
