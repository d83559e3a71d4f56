/* Read-only data that the start does not read is kept apart from what it reads. The system maps a file's pages into the
   program in aligned blocks of 64 KB around each page that is read, so that a cold table beside a hot one stays resident
   for nothing.
   - The names of types, which the run-time type information points to: those of classes are read at the start, by
     every dynamic_cast that walks a class's bases, and lie together before the other constants; those of types local to
     a function, mostly lambdas kept in function wrappers, are read almost never and lie with the cold data.
   - The embedded Breeze icons, read when one of them is first drawn, and the data of the icons drawn ahead for screens
     of twice the usual scale, read on such screens only.
   - The tables of exception handlers, read only while an exception passes. */
SECTIONS { .rodata.local_type_names : { *(.rodata._ZTSZ*) } } INSERT AFTER .rodata;
SECTIONS { .rodata.type_names : { *(.rodata._ZTS*) } } INSERT BEFORE .rodata;
SECTIONS {
  .rodata.icons : {
    *(.rodata.quillon_breeze_icons)
    *drawn_icons_2x.cpp.o(.rodata._ZL16qt_resource_data)
  }
} INSERT AFTER .rodata;
SECTIONS { .gcc_except_table : { *(.gcc_except_table .gcc_except_table.*) } } INSERT BEFORE .eh_frame_hdr;
