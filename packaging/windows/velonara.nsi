; The installer of Велонара for Windows. scripts/windows_installer.sh makes
; it from a program folder, defining:
;   VERSION         the program's version, as 1.1.0
;   OUTPUT          the installer's file
;   ICON            the program's icon (velonara.ico)
;   INSTALL_FILES   an include that installs each file of the program folder
;   UNINSTALL_FILES an include that removes exactly those files and folders
;   SIZE_KB         the program folder's size, for «Приложения и возможности»
;
; An administrator installs for every user into Program Files; anyone else
; (or an administrator who asks with /CURRENTUSER) for themselves alone into
; %LOCALAPPDATA%\Programs\Velonara. /S installs silently, /D=folder (last on
; the command line) names the folder. The uninstaller removes what was
; installed and nothing the program wrote for its users (%APPDATA%\Velonara).

Unicode true
Target amd64-unicode
RequestExecutionLevel highest
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define PRODUCT "Велонара"
!define FOLDER_NAME "Velonara"
!define PROGRAM "velonara.exe"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "${PRODUCT}.lnk"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Velonara"

; «Велонара» in the texts: "Установка «Велонара»", grammatical as "Установка Велонара" is not.
Name "«${PRODUCT}»"
OutFile "${OUTPUT}"
BrandingText "${PRODUCT} ${VERSION}"
ManifestDPIAware true

; The program's files name no copyright holder either.
!pragma warning disable 9100 ; no LegalCopyright
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы ${PRODUCT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_SMALLDESC ; a tree wide enough for the names
!define MUI_WELCOMEPAGE_TEXT "Будет установлена программа «${PRODUCT}» ${VERSION}: расчет стоимости проектной документации АУПС, СОУЭ и ОС.$\r$\n$\r$\nНажмите «Далее», чтобы продолжить."
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "Запустить программу «${PRODUCT}»"
!define MUI_FINISHPAGE_RUN_FUNCTION RunAsTheUser

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Russian"

Var ForAllUsers ; 1: Program Files, the shortcuts and the entry are every user's

Function .onInit
    StrCpy $ForAllUsers 0
    UserInfo::GetAccountType
    Pop $0
    ${GetParameters} $1
    ClearErrors
    ${GetOptions} $1 "/CURRENTUSER" $2
    ${If} $0 == "Admin"
    ${AndIf} ${Errors}
        StrCpy $ForAllUsers 1
    ${EndIf}
    ${If} $ForAllUsers == 1
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
    ; A folder named with /D= stands.
    ${If} $INSTDIR == ""
        ${If} $ForAllUsers == 1
            StrCpy $INSTDIR "$PROGRAMFILES64\${FOLDER_NAME}"
        ${Else}
            StrCpy $INSTDIR "$LOCALAPPDATA\Programs\${FOLDER_NAME}"
        ${EndIf}
    ${EndIf}
FunctionEnd

; The installer may run as the administrator; Explorer starts the program
; as the user, who then keeps the coefficient in a folder of their own.
Function RunAsTheUser
    Exec '"$WINDIR\explorer.exe" "$INSTDIR\${PROGRAM}"'
FunctionEnd

Section "${PRODUCT}" SectionProgram
    SectionIn RO
    !include "${INSTALL_FILES}"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"
    CreateShortcut "$SMPROGRAMS\${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

    ; SHCTX: the machine's part of the registry for every user, else the user's.
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Ярлык на рабочем столе" SectionDesktop
    CreateShortcut "$DESKTOP\${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionProgram} "Программа расчета, программа чтения справочника и файл коэффициента инфляции."
    !insertmacro MUI_DESCRIPTION_TEXT ${SectionDesktop} "Значок для запуска программы на рабочем столе."
!insertmacro MUI_FUNCTION_DESCRIPTION_END

; Installed for every user when the entry is in the machine's part of the
; registry and names this folder.
Function un.onInit
    ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
    ${If} $0 == $INSTDIR
        SetShellVarContext all
    ${Else}
        SetShellVarContext current
    ${EndIf}
FunctionEnd

Section "Uninstall"
    !include "${UNINSTALL_FILES}"
    Delete "$INSTDIR\${UNINSTALLER}"
    ; Only when empty: whatever else is there was not ours to remove.
    RMDir "$INSTDIR"
    Delete "$SMPROGRAMS\${SHORTCUT}"
    Delete "$DESKTOP\${SHORTCUT}"
    DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
