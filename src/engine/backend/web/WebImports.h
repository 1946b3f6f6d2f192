#pragma once
#include <cstdint>

// The functions the page's script gives the module (web/host/). Pointers are offsets into
// the module's memory; the script reads what they point at during the call only.
#define SALON_WEB_IMPORT(name) __attribute__((import_module("ink"), import_name(#name)))

extern "C" {

// Drawing (WebGL). Texture ids are the script's; 0 is never one.
SALON_WEB_IMPORT(gl_texture_create) uint32_t ink_gl_texture_create();
// Gives the texture its size; its pixels come with gl_texture_rows.
SALON_WEB_IMPORT(gl_texture_size) void ink_gl_texture_size(uint32_t texture, int width, int height);
// `rows` rows of width × 4 bytes (RGBA, row 0 at the bottom) over the texture's rows from
// `firstRow` up.
SALON_WEB_IMPORT(gl_texture_rows)
void ink_gl_texture_rows(uint32_t texture, int width, int firstRow, int rows, const uint8_t* rgba);
SALON_WEB_IMPORT(gl_texture_params) void ink_gl_texture_params(uint32_t texture, int linear, int repeat);
SALON_WEB_IMPORT(gl_texture_delete) void ink_gl_texture_delete(uint32_t texture);
// One frame: clear to `clear` (4 floats), then each run of `runs` (texture, first index,
// index count: 3 words each) over the vertices (8 floats each: x y u v r g b a) and indices.
SALON_WEB_IMPORT(gl_draw)
void ink_gl_draw(const float* clear, const void* vertices, int vertexCount, const int* indices, int indexCount,
                 const uint32_t* runs, int runCount);
// Keeps the canvas as it is now under `name` (a file name ending in .png).
SALON_WEB_IMPORT(screenshot) int ink_screenshot(const char* name, int length);

// Sound (WebAudio). Clip and voice ids are the script's; 0 is never one.
SALON_WEB_IMPORT(audio_available) int ink_audio_available();
SALON_WEB_IMPORT(audio_clip)
uint32_t ink_audio_clip(const int16_t* samples, int frames, int channels, int frequency);
// The exception to reading during the call only: a clip's samples are read after the
// frame, and must stay as they are until this says they have been.
SALON_WEB_IMPORT(audio_clip_read) int ink_audio_clip_read(uint32_t clip);
SALON_WEB_IMPORT(audio_clip_free) void ink_audio_clip_free(uint32_t clip);
SALON_WEB_IMPORT(audio_start) uint32_t ink_audio_start(uint32_t clip, float volume, int loop);
SALON_WEB_IMPORT(audio_stop) void ink_audio_stop(uint32_t voice);
SALON_WEB_IMPORT(audio_volume) void ink_audio_volume(uint32_t voice, float volume);
SALON_WEB_IMPORT(audio_pause) void ink_audio_pause(uint32_t voice);
SALON_WEB_IMPORT(audio_resume) void ink_audio_resume(uint32_t voice);
SALON_WEB_IMPORT(audio_sounding) int ink_audio_sounding(uint32_t voice);

// Pictures decoded by the page on a worker of its own (the same pixels as the module's
// decoder). Asks for the pixels of one PNG file under the module's `ticket`: 1 when the
// page's decoder took it on, 0 when there is none.
SALON_WEB_IMPORT(pixels_request) int ink_pixels_request(uint32_t ticket, const uint8_t* png, int length);
// 1 when the ticket's pixels have come, -1 when the page could not make them, 0 while on
// their way.
SALON_WEB_IMPORT(pixels_arrived) int ink_pixels_arrived(uint32_t ticket);
// Copies bytes [offset, offset + length) of the ticket's pixels (RGBA, row 0 at the bottom)
// to `into`: 1 when they are `total` bytes in all and the band lies inside them.
SALON_WEB_IMPORT(pixels_copy) int ink_pixels_copy(uint32_t ticket, uint8_t* into, int offset, int length, int total);
// Forgets the ticket: its pixels are dropped, now or whenever they come.
SALON_WEB_IMPORT(pixels_forget) void ink_pixels_forget(uint32_t ticket);
// 1 when each picture the page makes is to be decoded by the module too and compared (the
// browser test's check that the two decoders agree).
SALON_WEB_IMPORT(pixels_check) int ink_pixels_check();

// Opens a web address in a new tab.
SALON_WEB_IMPORT(open_url) void ink_open_url(const char* url, int length);
// Hands a file to the player: the phone's share sheet where the browser shares files, else
// a download. 1 when it was handed over.
SALON_WEB_IMPORT(offer_file)
int ink_offer_file(const char* name, int nameLength, const uint8_t* bytes, int length);
}
