#pragma once
// A shared library of the system loaded at its first use rather than with the program, and its
// calls looked up by name. Each failure is said once on stderr, with what cannot be done without
// the library ("CUPS queues cannot be used"), and the caller goes on without it.

namespace Files {

// The library opened, or nullptr after saying why not.
void* OpenLibrary(const char* file, const char* without);
// A call of an opened library, or nullptr after saying which call the library lacks.
void* LibraryCall(void* library, const char* file, const char* name, const char* without);

template <typename Call>
bool TakeCall(void* library, const char* file, const char* name, const char* without, Call& call) {
    call = reinterpret_cast<Call>(LibraryCall(library, file, name, without));
    return call != nullptr;
}

} // namespace Files
