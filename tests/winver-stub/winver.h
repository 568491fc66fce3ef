/* The few version-record constants of the Windows SDK's winver.h, for checking the resource
   script on a machine without that SDK. Values as the SDK defines them. */
#define VS_VERSION_INFO 1
#define VS_FFI_FILEFLAGSMASK 0x0000003FL
#define VOS__WINDOWS32 0x00000004L
#define VFT_APP 0x00000001L
#define VFT2_UNKNOWN 0x00000000L
