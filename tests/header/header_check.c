/* Compiled as C: every declaration of the public header is usable from C,
 * with the C calling convention. */
#include <ormelle.h>

int ormelle_header_check(void);

int ormelle_header_check(void) {
  int(__cdecl * loadSkin)(const char*, int) = omLoadSkin;
  int(__cdecl * loadSkinFromRes)(const char*, const char*) = omLoadSkinFromRes;
  int(__cdecl * addStyleFile)(const char*) = omAddStyleFile;
  int(__cdecl * exitSkin)(void) = omExitSkin;
  int(__cdecl * getLastError)(void) = omGetLastError;
  return (loadSkin != 0) + (loadSkinFromRes != 0) + (addStyleFile != 0) + (exitSkin != 0) +
         (getLastError != 0) + SKIN_FOLDER + SKIN_PACKAGE_FILE + SKIN_PACKAGE_RESOURCE +
         SKERR_FILE_INVALID + SKERR_RESOURCE_NOT_FOUND;
}
