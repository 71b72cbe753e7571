// The unit that carries the precompiled headers for the rest of the build.
