#error "Portable core code must not include Win32 headers: move this file to a win/ folder."
