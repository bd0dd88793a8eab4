/* A collection is a library of icon resources only; it needs one symbol to link. */
int quenby_icon_collection;
