#include "engine/backend/sdl/sdl_media_libraries.h"

#ifndef ENG_LINKED_MEDIA_LIBRARIES
#include "engine/backend/sdl/library_loader.h"
#endif

namespace eng {

#ifdef ENG_LINKED_MEDIA_LIBRARIES

#define ENG_LINKED_FUNCTION(name) table.name = &::name;

void startLoadingMediaLibraries() {}

const MixerFunctions* mixerFunctions(std::string&) {
    static const MixerFunctions linked = [] {
        MixerFunctions table;
        ENG_MIXER_FUNCTIONS(ENG_LINKED_FUNCTION)
        return table;
    }();
    return &linked;
}

const TtfFunctions* ttfFunctions(std::string&) {
    static const TtfFunctions linked = [] {
        TtfFunctions table;
        ENG_TTF_FUNCTIONS(ENG_LINKED_FUNCTION)
        return table;
    }();
    return &linked;
}

#undef ENG_LINKED_FUNCTION

#else

namespace {

#define ENG_FOUND_FUNCTION(name) table.name = reinterpret_cast<decltype(table.name)>(find(#name));

// The versioned names: the unversioned ones come only with the development packages.
std::string mixerName = "libSDL2_mixer-2.0.so.0";
std::string ttfName = "libSDL2_ttf-2.0.so.0";

MixerFunctions mixerTable;
TtfFunctions ttfTable;

// Destroyed at the program's end, each waiting for a load still under way. The tables
// outlive them: functions are called up to the end (a font cache closing its fonts).
LibraryLoader& mixerLoader() {
    static LibraryLoader loader(mixerName, [](const LibraryLoader::Find& find) {
        MixerFunctions& table = mixerTable;
        ENG_MIXER_FUNCTIONS(ENG_FOUND_FUNCTION)
    });
    return loader;
}

LibraryLoader& ttfLoader() {
    static LibraryLoader loader(ttfName, [](const LibraryLoader::Find& find) {
        TtfFunctions& table = ttfTable;
        ENG_TTF_FUNCTIONS(ENG_FOUND_FUNCTION)
    });
    return loader;
}

#undef ENG_FOUND_FUNCTION

template <class Table> const Table* loaded(LibraryLoader& loader, const Table& table, std::string& error) {
    if (loader.wait()) return &table;
    error = loader.error();
    return nullptr;
}

} // namespace

void startLoadingMediaLibraries() {
    mixerLoader().start();
    ttfLoader().start();
}

const MixerFunctions* mixerFunctions(std::string& error) {
    return loaded(mixerLoader(), mixerTable, error);
}

const TtfFunctions* ttfFunctions(std::string& error) {
    return loaded(ttfLoader(), ttfTable, error);
}

void setMediaLibraryNames(const std::string& mixer, const std::string& ttf) {
    mixerName = mixer;
    ttfName = ttf;
}

#endif

} // namespace eng
