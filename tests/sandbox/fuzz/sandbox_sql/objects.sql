create view v (a) as select 1 from emp with read only;
create sequence s start with 5 cycle maxvalue 6;
create user u identified by p quota 1M on users;
grant select, update (sal) on emp to u;
create materialized view m refresh fast as select * from dept;
create cluster c (k number) hashkeys 3;
comment on column emp.sal is 'x';
rename emp to e;
drop user hr cascade
