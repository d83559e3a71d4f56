/* The names of the types, which the run-time type information points to, kept apart from the other read-only data of
   the program. Those of classes are read at the start, by every dynamic_cast that walks a class's bases; those of
   types local to a function, mostly lambdas kept in function wrappers, are read almost never. Scattered among the
   constants of their files, both kept some 300 KB of pages resident that the start reads nothing else from. */
SECTIONS { .rodata.local_type_names : { *(.rodata._ZTSZ*) } } INSERT AFTER .rodata;
SECTIONS { .rodata.type_names : { *(.rodata._ZTS*) } } INSERT BEFORE .rodata;
