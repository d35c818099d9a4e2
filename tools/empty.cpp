// Compiled into a layer that has no sources yet, so its library exists.
