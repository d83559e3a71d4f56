create table t (id number(5) generated always as identity primary key, a varchar2(3 char) default 'x' check (a <> 'y'), d number references dept on delete cascade, v as (d * 2)) pctfree 5 storage (initial 1M) partition by hash (id) partitions 2;
insert into t (d) values (10);
alter table t add (c date) modify (a char(4) not null);
create unique index i on t (a desc) local;
update t set d = 20;
alter table t drop column c;
drop table t
