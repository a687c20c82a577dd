/* The entry points of libshippingdetails.so, as a host declares and loads them.
 *
 * Order: load the library; DBSync before anything else; then Ex_F_RShippingDetails any number of
 * times; LibExit once before unloading. DBSync and Ex_F_RShippingDetails report failures as C++
 * exceptions (std::exception, what() the message). */
#ifndef KAVRO_SHIPPING_DETAILS_PLUGIN_H
#define KAVRO_SHIPPING_DETAILS_PLUGIN_H

#if defined(KAVRO_BUILDING_PLUGIN)
#define KAVRO_PLUGIN_API __attribute__((visibility("default")))
#else
#define KAVRO_PLUGIN_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Adopts the host's open database connection (a kavro_db*) and reads the session hand-over
 * rows. The first and third arguments are ignored. */
KAVRO_PLUGIN_API void DBSync(void* unused, void* database_handle, void* unused2);

/* Opens the Shipping Details form: modal != 0 waits until it closes. The first argument is
 * ignored. */
KAVRO_PLUGIN_API void Ex_F_RShippingDetails(void* unused, unsigned char modal);

/* Frees the library's global objects. */
KAVRO_PLUGIN_API void LibExit(void);

/* The same entry points as function pointers, for hosts that load the library with dlopen. */
typedef void (*KavroDBSyncFn)(void*, void*, void*);
typedef void (*KavroShowFormFn)(void*, unsigned char);
typedef void (*KavroLibExitFn)(void);

#ifdef __cplusplus
}
#endif

#endif
