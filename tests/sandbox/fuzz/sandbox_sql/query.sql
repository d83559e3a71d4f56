select level, e.*, rownum, decode(comm, null, 'n', to_char(sal / 3, 'FM9,990.00')) from emp e, dept d where e.deptno(+) = d.deptno start with mgr is null connect by prior empno = mgr order siblings by ename;
with t as (select sum(sal) s from emp group by job having count(*) > 1) select rank() over (order by s) from t union all select 1 from dual order by 1 fetch first 2 rows only
