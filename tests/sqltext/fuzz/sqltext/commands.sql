03prompt don't
rem a; b
create java source named j as class J { int i; }
/
create function f wrapped
a000000
/
