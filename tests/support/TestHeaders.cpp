// The source of the shared precompiled header of the test targets (cmake/NorvaneTargets.cmake).
