create package p as type r is ref cursor; function f (a in out emp.sal%type := 1) return r; end;
/
create type o as object (x number, member procedure m) not final;
/
create trigger t before update of sal on emp for each row when (1 = 1) begin null; end;
/
declare n number := 1; begin select count(*) into n from emp; if n > 1 then dbms_output.put_line(a => n); end if; execute immediate 'commit'; exception when others then raise; end;
/
