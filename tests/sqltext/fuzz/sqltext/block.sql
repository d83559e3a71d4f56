02set define off
create or replace package body p as
x t%type:=1;
begin if a/b then update t set a='x;y'; end if; end;
/
declare y int; begin for i in 1..2 loop null; end loop; end;
/
