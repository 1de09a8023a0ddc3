-- Every statement the client sends, with plausible values in place of the
-- spliced pieces and parameters, run over the demo data as an ordinary user
-- login (and as an administrator where only one may), in one transaction that is rolled back. The order follows the life of
-- a request line so that the joins find rows. Any failing statement stops the
-- run (ON_ERROR_STOP).
\set ON_ERROR_STOP 1
\set QUIET 1
\pset pager off
\o /dev/null

BEGIN;
SET ROLE planner;

-- ===== DataModule6: shared datasets =====================================
-- workers
SELECT person.s_caption, s_second_name, s_first_name, s_third_name, b_employee, person.id, staff.s_caption s_staffpos, staff.id staff_id, dep.s_caption s_department, dep.id dep_id , roles.s_caption s_role, roles.id role_id FROM hrms_staffpos.staffpos staff, cmn_contractor.person person, cmn_department.department dep, adm_role.roles roles where person.b_employee = true and staff.id=person.id_staffpos and dep.id=person.id_department and roles.id = person.id_role order by s_caption;
-- operation
select distinct o.*, ot.s_caption s_type, ii.marka, os.s_caption s_state from mnf_operation.operation o, mnf_operation.operation_type ot, cmn_inventory_items.inventory_items ii, mnf_operation.operation_state os where ii.id=o.id_inventory_items and ot.id = o.id_type and o.id_proc_tech = 2 and os.id = o.id_state order by orderby;
-- operation_type
select * from mnf_operation.operation_type order by s_caption;
-- department
select d.*, d1.s_caption s_parent from cmn_department.department d, cmn_department.v_department d1 where d.id_parent = d1.id order by s_caption;
-- inventory_items
select ii.*, (CASE ii.ral WHEN true THEN '+' END) as s_ral, it.s_caption as s_type, n.s_caption as s_nom, m.s_identification, (select count(pt.id) from mnf_proc_tech.proc_tech pt where pt.id_inventory_items = ii.id) as tp_cnt,pt2.id_gds, ii2.marka as s_caption_gds from cmn_inventory_items.inventory_items ii left join cmn_inventory_items.ii_type it on ii.id_type = it.id left join cmn_inventory_items.nomenclature n on ii.id_nom = n.id left join cmn_msm.msm m on m.id = ii.id_msm left join mnf_proc_tech.proc_tech pt2 on ii.id=pt2.id_inventory_items left join cmn_inventory_items.inventory_items ii2 on ii2.id=pt2.id_gds order by ii.marka;
-- staffpos
SELECT s.*, d.s_caption s_dep FROM hrms_staffpos.staffpos s, cmn_department.department d where d.id=s.id_department order by s.s_caption;
-- nomenclature
select n.*, d.s_caption s_department from cmn_inventory_items.nomenclature n, cmn_department.department d where d.id=n.id_department order by s_caption;
-- role
select *, case when b_active then '+' else '-' end as yesno from adm_role.roles order by s_caption;
-- proc_tech
select (case when sum(o.price) is null then 0 else sum(o.price) end) as full_price, pt.id, pt.s_caption, ii.marka as s_ii, pt.id_inventory_items, pt.id_gds, ii2.marka s_gds from mnf_proc_tech.proc_tech pt left outer join mnf_operation.operation o on pt.id = o.id_proc_tech left join cmn_inventory_items.inventory_items ii on ii.id = pt.id_inventory_items left join cmn_inventory_items.inventory_items ii2 on ii2.id = pt.id_gds group by pt.id, ii.marka, ii2.marka order by s_ii;
-- jur_person
select jp.* from cmn_contractor.jur_person jp order by jp.s_caption;
-- stock
select s.*, (s.count-s.reserve) as balance, ii.marka as ii_caption, d.s_caption d_caption from stk_stocks.stock s, cmn_inventory_items.inventory_items ii, cmn_department.department d where s.id_ii = ii.id and s.id_stock =d.id and s.count>0 and (d."type" =2 or d."type" =1);
-- stock_in
select si.*, jp.s_full_caption as jp_caption, d.s_caption as dep_caption, (select count(si2.id) from stk_stocks.spec_in si2 where si2.accept = false and si.id=si2.id_stock_in) as cnt_accept from stk_stocks.stock_in si, cmn_contractor.jur_person jp, cmn_department.department d where si.id_jur_pers = jp.id and si.id_department = d.id and d."type" <>0 group by si.id, jp.s_full_caption, d.s_caption;
-- msm (table)
SELECT * FROM cmn_msm.msm;
-- app_doc
SELECT ad.*, jp.s_full_caption s_jp_caption, p.s_caption s_person_caption, d_mnf, d_out, jp.id as id_jp, p.id as id_person FROM mnf_app.app_doc ad, cmn_contractor.jur_person jp, cmn_contractor.person p where ad.id_jur_person = jp.id and ad.id_person = p.id and ad.id_app_doc =0 order by d_date DESC;
-- app_spec (ii_id = 41)
SELECT as1.id, as1.cnt-as1.done as cnt_done, as1.cnt, as1.done, as1.id_ii, ii.marka ii_s_caption, m.s_identification as msm_s_caption, as1.id_app_doc, ii.ral_cons, as1.job_price, as1.gds_price, (ii.ral_cons*cnt)::t_money as ral_need, ii2.marka as ral_s_caption, (ii.massa*as1.cnt)::t_money as gds_need, ii1.marka as gds_s_caption, ii1.id as id_gds, ii1.id_type as id_type_gds, case when ad.id_app_doc=0 then NULL else ad.id_app_doc end as ad_id_app_doc, ad.d_mnf, ad.d_out, ad.id_jur_person, ad.id_person, ad.id_app_spec, (select sum(distinct s.count) as stk_gds from stk_stocks.stock s, mnf_proc_tech.proc_tech pt where s.id_ii = pt.id_gds and pt.id_inventory_items = ii.id), (select sum(distinct s.count) as stk_ral from stk_stocks.stock s, mnf_proc_tech.proc_tech pt where s.id_ii = as1.id_ral), case when as1.accept then 'Да' else 'Нет' end as yesno,as1.accept, (ii.massa*as1.cnt)::t_money as massa_gds, as1.id_ral, case when as1.accept_stock=2 then 'Да' else 'Нет' end as yesno_stk,as1.accept_stock FROM mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, cmn_msm.msm m, cmn_inventory_items.inventory_items ii2, cmn_inventory_items.inventory_items ii1, mnf_proc_tech.proc_tech pt, mnf_app.app_doc ad where as1.id_ii = ii.id and m.id = ii.id_msm and ii2.id = as1.id_ral and pt.id_inventory_items = ii.id and ii.id = 41 and ii1.id=pt.id_gds and ad.id = as1.id_app_doc group by ii.id, as1.id, ii.marka, m.s_identification,ii.ral_cons,ii2.marka,ii.massa, ii2.massa, ii1.marka, ii1.id, ad.id_app_doc, ad.d_mnf, ad.d_out, ad.id_jur_person, ad.id_person, ad.id_app_spec order by as1.id_app_doc DESC, as1.id desc;
-- spec_out
SELECT ii.marka, ii.id as ii_id, ii.id_nom, d.s_caption , id_stock_out, cnt_gds, d_datetime, so.accept, so.id, so.id_app_doc, m.s_identification as msm_caption, as2.id_ral, case when so.accept then 'Да' else 'Нет' end as yesno, id_app_spec, ii.ral_cons, so.price, so.price*so.cnt_gds::t_money as all_price_gds FROM stk_stocks.spec_out so, cmn_inventory_items.inventory_items ii, cmn_msm.msm m, cmn_department.department d, mnf_app.app_spec as2 where ii.id = so.id_gds and ii.id_msm = m.id and d.id = so.id_stock_out and as2.id=id_app_spec order by id_app_doc desc, so.id_app_spec asc, ii.marka asc;
\echo PASS DataModule6

-- ===== Form23: login, Form1: version check ===============================
select * from adm_user.users u where s_name = 'econom';
SELECT * FROM ver;
SELECT record_build(to_char(current_date, 'YYYYMMDD')::integer, 41000);
\echo PASS Form23 Form1

-- ===== Form30/Form31: departments =======================================
insert into cmn_department.department(s_caption, s_description, id_parent, type, s_type)VALUES('Участок сборки' ,'Новый участок', 0, -1,'');
insert into cmn_department.department(s_caption, s_description, id_parent, type, s_type)VALUES('Склад О''Нила' ,'', 5, 2,'Склад сырья');
UPDATE cmn_department.department SET s_caption='Участок сборки №2', s_description='Переименован', id_parent=5, type='1', s_type='Склад заготовок' where id=(select max(id) from cmn_department.department);
UPDATE cmn_department.department SET s_caption='Участок сборки', s_description='', id_parent=0, type='-1', s_type='' where id=(select max(id) from cmn_department.department);
delete from cmn_department.department where id=(select max(id) from cmn_department.department);
\echo PASS Form30 Form31

-- ===== Form26/Form27: positions =========================================
insert into hrms_staffpos.staffpos(s_caption, s_description, id_department)VALUES('Контролёр ОТК' ,'Приёмка продукции', 5);
UPDATE hrms_staffpos.staffpos SET s_caption='Контролёр ОТК', s_description='Приёмка', id_department=0 where id=(select max(id) from hrms_staffpos.staffpos);
delete from hrms_staffpos.staffpos where id=(select max(id) from hrms_staffpos.staffpos);
\echo PASS Form26 Form27

-- ===== Form35/Form58: roles =============================================
SET ROLE zorna_admin;
INSERT INTO adm_role.roles(s_name, s_caption, d_begin, b_active)VALUES('qc', 'Контроль качества', now()::t_date, 1::t_boolean);
UPDATE adm_role.roles SET s_caption='Контроль качества', s_name= 'qc', b_active= 1::t_boolean, d_begin=now()::t_date, d_end=NULL where id=(select max(id) from adm_role.roles);
UPDATE adm_role.roles SET s_caption='Контроль качества', s_name= 'qc', b_active= 0::t_boolean, d_end=now()::t_date where id=(select max(id) from adm_role.roles);
RESET ROLE;
SET ROLE planner;
\echo PASS Form35 Form58

-- ===== Form34/Form14: counterparties ====================================
INSERT INTO cmn_contractor.jur_person(s_caption, s_full_caption, s_ogrn, s_inn)VALUES('ООО "О''Нил"','Общество с ограниченной ответственностью "О''Нил"' ,'1026600000001', '6600000001');
UPDATE cmn_contractor.jur_person  SET s_caption='ООО "О''Нил"', s_full_caption='ООО "О''Нил и партнёры"', s_ogrn='1026600000001', s_inn='6600000002' WHERE id=(select max(id) from cmn_contractor.jur_person);
delete from cmn_contractor.jur_person where id=(select max(id) from cmn_contractor.jur_person);
\echo PASS Form34 Form14

-- ===== Form28/Form29: kinds of nomenclature =============================
insert into cmn_inventory_items.nomenclature(s_caption, id_department)VALUES('Упаковка' ,9);
UPDATE cmn_inventory_items.nomenclature SET s_caption='Упаковочные материалы', id_department=0 where id=(select max(id) from cmn_inventory_items.nomenclature);
delete from cmn_inventory_items.nomenclature where id=(select max(id) from cmn_inventory_items.nomenclature);
\echo PASS Form28 Form29

-- ===== Form8/Form9: operation kinds =====================================
insert into mnf_operation.operation_type(s_caption, s_description)VALUES('Гальваника' ,'Цинкование');
UPDATE mnf_operation.operation_type SET s_caption='Гальваника', s_description='Горячее цинкование' where id=(select max(id) from mnf_operation.operation_type);
delete from mnf_operation.operation_type where id=(select max(id) from mnf_operation.operation_type);
\echo PASS Form8 Form9

-- ===== Form5/Form2: personnel ===========================================
INSERT INTO cmn_contractor.person (s_caption, s_second_name, s_first_name, s_third_name, id_staffpos, id_department, id_role)VALUES('Петров Иван Ильич', 'Петров', 'Иван', 'Ильич', 9, 5, 9);
UPDATE cmn_contractor.person SET s_caption='Петров Иван Ильич', s_second_name='Петров', s_first_name='Иван', s_third_name='Ильич', id_staffpos=10, id_department=5, id_role=9 where cmn_contractor.person.id=(select max(id) from cmn_contractor.person);
delete from cmn_contractor.person where id =(select max(id) from cmn_contractor.person);
\echo PASS Form5 Form2

-- ===== Form3/Form7: inventory items =====================================
select count(*) as cnt from mnf_proc_tech.proc_tech pt where pt.id_inventory_items = 41;
insert into cmn_inventory_items.inventory_items(marka, id_nom, massa,id_type, width, thick, ral, id_msm, ral_cons)VALUES('Кронштейн К-300' , 5, 0.9, 2, 300, 2, 1::t_boolean, 4, 0.07);
insert into cmn_inventory_items.inventory_items(marka, id_nom, massa,id_type, width, thick, ral, id_msm, ral_cons)VALUES('Шайба М10' , -1, 0, 0, 0, 0, 0::t_boolean, 4, 0);
UPDATE cmn_inventory_items.inventory_items SET marka='Шайба М10 DIN 125', massa=0, id_nom=3, id_type=0, width=20, thick=2, ral=0::t_boolean, id_msm=4, ral_cons=0 where id=(select max(id) from cmn_inventory_items.inventory_items);
delete from cmn_inventory_items.inventory_items where id=(select max(id) from cmn_inventory_items.inventory_items);
\echo PASS Form3 Form7

-- ===== Form33/Form303/Form10/Form4: processes and operations ============
-- product picker
select ii.*, (CASE ii.ral WHEN true THEN 'Да' END) as s_ral, it.s_caption as s_type, n.s_caption as s_nom, s_identification,(select count(pt.id) from  mnf_proc_tech.proc_tech pt where pt.id_inventory_items = ii.id) as tp_cnt, pt2.id_gds, ii2.marka as s_caption_gds  from cmn_inventory_items.inventory_items ii left join cmn_inventory_items.ii_type it on ii.id_type = it.id left join cmn_inventory_items.nomenclature n on ii.id_nom = n.id left join  cmn_msm.msm m on m.id = ii.id_msm left join mnf_proc_tech.proc_tech pt2 on ii.id=pt2.id_inventory_items left join cmn_inventory_items.inventory_items ii2 on ii2.id=pt2.id_gds where ii.id_type <> 0;
-- material pickers (Form303 and Form3)
select ii.*, (CASE ii.ral WHEN true THEN 'Да' END) as s_ral, it.s_caption as s_type, n.s_caption as s_nom, s_identification,(select count(pt.id) from  mnf_proc_tech.proc_tech pt where pt.id_inventory_items = ii.id) as tp_cnt, pt2.id_gds, ii2.marka as s_caption_gds  from cmn_inventory_items.inventory_items ii left join cmn_inventory_items.ii_type it on ii.id_type = it.id left join cmn_inventory_items.nomenclature n on ii.id_nom = n.id left join  cmn_msm.msm m on m.id = ii.id_msm left join mnf_proc_tech.proc_tech pt2 on ii.id=pt2.id_inventory_items left join cmn_inventory_items.inventory_items ii2 on ii2.id=pt2.id_gds where ii.id_type <> 1 and ii.id_type <> 3;
select ii.*, (CASE ii.ral WHEN true THEN 'Да' END) as s_ral, it.s_caption as s_type, n.s_caption as s_nom, s_identification,(select count(pt.id) from  mnf_proc_tech.proc_tech pt where pt.id_inventory_items = ii.id) as tp_cnt, pt2.id_gds, ii2.marka as s_caption_gds  from cmn_inventory_items.inventory_items ii left join cmn_inventory_items.ii_type it on ii.id_type = it.id left join cmn_inventory_items.nomenclature n on ii.id_nom = n.id left join  cmn_msm.msm m on m.id = ii.id_msm left join mnf_proc_tech.proc_tech pt2 on ii.id=pt2.id_inventory_items left join cmn_inventory_items.inventory_items ii2 on ii2.id=pt2.id_gds where ii.id_type <> -1;
-- full_price, max_num for a new process (empty)
select sum(o.price) as full_price from mnf_operation.operation o
where o.id_proc_tech = 0;
insert into mnf_proc_tech.proc_tech(s_caption, id_inventory_items, id_gds)VALUES('Кронштейн К-200: лазерная резка' ,41 ,10);
SELECT pg_sequence_last_value('mnf_proc_tech.proc_tech_id_seq') as max_id \gset
UPDATE mnf_proc_tech.proc_tech SET s_caption='Кронштейн К-200: лазер и гибка', id_inventory_items=41, id_gds=10 where id=:max_id;
select (case when max(o.orderby) is null then 0 else max(o.orderby) end) +1 as orderby from mnf_operation.operation o
where o.id_proc_tech=:max_id;
INSERT INTO mnf_operation.operation(id_type, id_state, price, id_inventory_items, id_proc_tech, orderby)VALUES(1,0 ,7.25, 41, :max_id, 1);
INSERT INTO mnf_operation.operation(id_type, id_state, price, id_inventory_items, id_proc_tech, orderby)VALUES(2,-1 ,0, 41, :max_id, 2);
UPDATE mnf_operation.operation SET id_type=2, id_state=0, price=4.5, id_inventory_items=41, orderby=2 WHERE id=(select max(id) from mnf_operation.operation);
select sum(o.price) as full_price from mnf_operation.operation o
where o.id_proc_tech = :max_id;
select distinct o.*, ot.s_caption s_type, ii.marka, os.s_caption s_state from mnf_operation.operation o, mnf_operation.operation_type ot, cmn_inventory_items.inventory_items ii, mnf_operation.operation_state os where ii.id=o.id_inventory_items and ot.id = o.id_type and o.id_proc_tech = :max_id and os.id = o.id_state order by orderby;
delete from mnf_operation.operation where id=(select max(id) from mnf_operation.operation);
delete from mnf_proc_tech.proc_tech where id=:max_id;
\echo PASS Form33 Form303 Form10 Form4

-- ===== Form41/Form43/Form42/Form44: marketing requests ==================
INSERT INTO mnf_app.app_doc(id_jur_person, id_person, d_mnf, d_out)VALUES(5, 3, '18.12.2026', '22.12.2026');
UPDATE mnf_app.app_doc SET id_jur_person=5, id_person=3, d_mnf='19.12.2026', d_out='23.12.2026' where id=(select max(id) from mnf_app.app_doc);
select max(id) as new_doc from mnf_app.app_doc \gset
SELECT as1.id, id_ii, ii.marka ii_s_caption, ii.id_msm, m.s_identification as msm_s_caption, cnt, id_app_doc, as1.state, ii2.marka as ral_s_code, as1.price, as1.cost_price
FROM mnf_app.app_spec as1 
left join cmn_inventory_items.inventory_items ii2 on as1.id_ral = ii2.id 
left join cmn_inventory_items.inventory_items ii on as1.id_ii = ii.id
left join cmn_msm.msm m on m.id = ii.id_msm
where as1.id_app_doc =:new_doc;
select ii.id, ii.marka as s_code from cmn_inventory_items.inventory_items ii where ii.id_type =3 order by s_code;
select ii.*, (CASE ii.ral WHEN true THEN 'Да' END) as s_ral, it.s_caption as s_type, n.s_caption as s_nom, s_identification, (select count(pt.id) from  mnf_proc_tech.proc_tech pt where pt.id_inventory_items = ii.id) as tp_cnt,pt2.id_gds, ii2.marka as s_caption_gds from cmn_inventory_items.inventory_items ii left join cmn_inventory_items.ii_type it on ii.id_type = it.id left join cmn_inventory_items.nomenclature n on ii.id_nom = n.id left join  cmn_msm.msm m on m.id = ii.id_msm left join mnf_proc_tech.proc_tech pt2 on ii.id=pt2.id_inventory_items left join cmn_inventory_items.inventory_items ii2 on ii2.id=pt2.id_gds where ii.id_type <> 0 order by ii.marka;
select ii.cost_price from cmn_inventory_items.inventory_items ii
where ii.id=44;
SELECT count(*) as cnt FROM mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii  where id_ii =44 and as1.id_app_doc = :new_doc;
INSERT INTO mnf_app.app_spec(id_ii, cnt, id_app_doc, id_ral, id_gds, price, cost_price)VALUES(44, 12.5, :new_doc, 20,11, 650.5, 310);
INSERT INTO mnf_app.app_spec(id_ii, cnt, id_app_doc, id_ral, id_gds, price, cost_price)VALUES(42, 30, :new_doc, 0,13, 36, 18);
select count(as2.id) as cnt
from mnf_app.app_spec as2 
where as2.id_app_doc  = :new_doc and as2.state !=0 ;
delete from  mnf_app.app_spec where id=(select max(id) from mnf_app.app_spec);
delete from mnf_app.app_doc where id=:new_doc;
\echo PASS Form41 Form43 Form42 Form44

-- ===== Form55: production requests, reserve ==============================
SELECT as1.id, as1.cnt-as1.done as cnt_done, as1.cnt, as1.done, as1.id_ii, ii.marka ii_s_caption, m.s_identification as msm_s_caption, as1.id_app_doc, ii.ral_cons, as1.job_price, as1.gds_price,
ii.ral_cons*cnt as ral_need, ii2.marka as ral_s_caption, ii.massa*as1.cnt as gds_need, ii1.marka as gds_s_caption, ii1.id as id_gds, ii1.id_type as id_type_gds,
case when ad.id_app_doc=0 then NULL else ad.id_app_doc end  as ad_id_app_doc, ad.d_mnf, ad.d_out, ad.id_jur_person, ad.id_person, ad.id_app_spec, 
(select sum(distinct s.count) as stk_gds from stk_stocks.stock s, mnf_proc_tech.proc_tech pt where s.id_ii = pt.id_gds and pt.id_inventory_items = ii.id),
(select sum(distinct s.count) as stk_ral from stk_stocks.stock s, mnf_proc_tech.proc_tech pt where s.id_ii = as1.id_ral),
case when as1.accept then 'Да' else 'Нет' end as yesno,as1.accept, ii.massa*as1.cnt as massa_gds, as1.id_ral,
case when as1.accept_stock=2 then 'Да' else 'Нет' end as yesno_stk,as1.accept_stock
FROM mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, cmn_msm.msm m, cmn_inventory_items.inventory_items ii2, cmn_inventory_items.inventory_items ii1, 
mnf_proc_tech.proc_tech pt, mnf_app.app_doc ad  
where as1.id_ii = ii.id and m.id = ii.id_msm  and ii2.id = as1.id_ral and pt.id_inventory_items = ii.id and ii1.id=pt.id_gds and ad.id = as1.id_app_doc 
group by ii.id, as1.id, ii.marka, m.s_identification,ii.ral_cons,ii2.marka,ii.massa, ii2.massa, ii1.marka, ii1.id, ad.id_app_doc, ad.d_mnf, ad.d_out, ad.id_jur_person, ad.id_person, ad.id_app_spec 
order by as1.id_app_doc DESC, as1.id desc;
-- reserve line 1 (brackets, RAL 9016): enough stock
SELECT pt.*, s.price, ii.marka, ii.id_type 
FROM mnf_proc_tech.proc_tech pt
left join stk_stocks.stock s on  s.id_ii = pt.id_gds
left join cmn_inventory_items.inventory_items ii on  ii.id=pt.id_gds
where pt.id_inventory_items =41;
INSERT INTO stk_stocks.spec_out(id_gds, id_stock_out, cnt_gds, price, d_datetime, accept, id_app_doc, id_app_spec) VALUES(10, 0, 120, 78.5, now()::t_datetime, false, 1, 1);
SELECT s.price FROM stk_stocks.stock s  where s.id_ii = 20;
INSERT INTO stk_stocks.spec_out(id_gds, id_stock_out, cnt_gds, price, d_datetime, accept, id_app_doc, id_app_spec) VALUES(20, 0, 10, 420, now()::t_datetime, false, 1, 1);
UPDATE mnf_app.app_spec SET accept=true, state=1 WHERE id=1;
UPDATE stk_stocks.stock SET reserve=reserve+120 WHERE id_ii=10;
UPDATE stk_stocks.stock SET reserve=reserve+10 WHERE id_ii=20;
-- reserve line 2 (feet, unpainted): no paint line; the paint reserve hits no row
INSERT INTO stk_stocks.spec_out(id_gds, id_stock_out, cnt_gds, price, d_datetime, accept, id_app_doc, id_app_spec) VALUES(13, 0, 20, 64, now()::t_datetime, false, 1, 2);
UPDATE mnf_app.app_spec SET accept=true, state=1 WHERE id=2;
UPDATE stk_stocks.stock SET reserve=reserve+20 WHERE id_ii=13;
UPDATE stk_stocks.stock SET reserve=reserve+0 WHERE id_ii=0;
-- line 3 (racks): blanks short, request for blanks
select * from mnf_app.app_doc ad where ad.id_app_spec =3;
select pt.*, ii.massa 
from mnf_proc_tech.proc_tech pt, cmn_inventory_items.inventory_items ii 
where pt.id_inventory_items = 40 and ii.id = pt.id_inventory_items;
select ii.cost_price from cmn_inventory_items.inventory_items ii
where ii.id=40;
INSERT INTO mnf_app.app_doc(id_jur_person, id_person, d_mnf, d_out, id_app_doc, id_app_spec)VALUES(3, 3, '23.12.2026', '26.12.2026',2,3);
select id as blank_doc from mnf_app.app_doc ad where ad.id_app_spec =3 \gset
INSERT INTO mnf_app.app_spec(id_ii, cnt, id_app_doc, id_ral, id_gds, price, cost_price)VALUES(30, 30, :blank_doc, 0,30, 0, 2450);
-- line 5 (fences): tube short, purchase request
select * from stk_purchase.purchase_doc pd where pd.id_app_spec =5;
INSERT INTO stk_purchase.purchase_doc(id_person, d_in, id_app_doc, id_app_spec)VALUES(3, '31.12.2026',3,5);
select id as tube_doc from stk_purchase.purchase_doc pd where pd.id_app_spec =5 \gset
INSERT INTO stk_purchase.purchase_spec(id_gds, cnt, id_purchase_doc)VALUES(12, 80, :tube_doc);
-- shift records of a line, read by "Очистить работы"
SELECT s.* 
FROM accounts_dep.smena s  
where s.id_doc_item = 1;
-- "На склад"
INSERT INTO mnf_app.app_doc(id_jur_person, id_person, d_mnf, d_out, m_id)VALUES(1, 1, '11.12.2026', '11.12.2026', 8);
\echo PASS Form55

-- ===== Form46/Form48: current production and reserve ====================
SELECT sum(as1.cnt-as1.done) as cnt_done, sum(as1.cnt) as sum_all, sum(as1.done) as done, as1.id_ii, ii.marka ii_s_caption, m.s_identification as msm_s_caption, ii2.marka as gds_s_caption,  
sum(ii.massa*as1.cnt)::t_money as gds_need,  case when  (select sum(distinct s.count) as stk_gds from stk_stocks.stock s, mnf_proc_tech.proc_tech pt where s.id_ii = pt.id_gds and pt.id_inventory_items = ii.id) 
isnull then 0 else (select sum(distinct s.count) as stk_gds from stk_stocks.stock s, mnf_proc_tech.proc_tech pt where s.id_ii = pt.id_gds and pt.id_inventory_items = ii.id) end as stk_gds, as1.id_ral 
FROM mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, cmn_msm.msm m, mnf_proc_tech.proc_tech pt2
left join cmn_inventory_items.inventory_items ii2 on pt2.id_gds = ii2.id  
where as1.id_ii = ii.id and m.id = ii.id_msm and pt2.id_inventory_items = ii.id 
group by ii.id, as1.id_ii, ii.marka, m.s_identification, ii2.marka, as1.id_ral  ;
-- line 4 (shelves, RAL 3020): paint short, paint purchase request
select * from stk_purchase.purchase_doc pd where pd.id_app_spec =4;
INSERT INTO stk_purchase.purchase_doc(id_person, d_in, id_app_doc, id_app_spec)VALUES(3, '23.12.2026',2,4);
select id as paint_doc from stk_purchase.purchase_doc pd where pd.id_app_spec =4 \gset
INSERT INTO stk_purchase.purchase_spec(id_gds, cnt, id_purchase_doc)VALUES(22, 1, :paint_doc);
\echo PASS Form46 Form48

-- ===== Form47/Form57: issue of line 1 ====================================
SELECT d.id, d.s_caption, s.reserve as cnt, s.id_ii, ii.marka as ii_s_caption, m.s_identification as msm_s_caption, format('%s - %s - %s %s'::text,d.s_caption, ii.marka, s.reserve, m.s_identification) AS s_full_caption FROM cmn_department.department d, cmn_inventory_items.inventory_items ii, cmn_msm.msm m, stk_stocks.stock s where s.id_ii = ii.id and m.id = ii.id_msm and d.id = s.id_stock and ii.id=10;
UPDATE stk_stocks.spec_out SET id_stock_out=9 WHERE id=(select id from stk_stocks.spec_out where id_app_spec = 1 and id_gds = 10);
UPDATE stk_stocks.spec_out SET id_stock_out=9 WHERE id=(select id from stk_stocks.spec_out where id_app_spec = 1 and id_gds = 20);
SELECT so.id_stock_out, so.id_gds FROM stk_stocks.spec_out so, mnf_app.app_spec as2 where so.id_gds = as2.id_ral and so.id_app_spec=1;
SELECT as1.id , as1.cnt, pt.id as id_tp, o.id as id_operation, o.orderby from mnf_proc_tech.proc_tech pt, mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, mnf_operation.operation o, mnf_operation.operation_type ot where id_ii = ii.id and as1.state=1 and pt.id_inventory_items = ii.id and o.id_proc_tech = pt.id and o.id_type =ot.id and as1.id=1;
INSERT INTO mnf_proc_tech.tp_operation(app_spec_id, tp_id, operation_id, done, cnt, orderby)VALUES(1, 2, 4, 0, 200, 1);
INSERT INTO mnf_proc_tech.tp_operation(app_spec_id, tp_id, operation_id, done, cnt, orderby)VALUES(1, 2, 5, 0, 200, 2);
INSERT INTO mnf_proc_tech.tp_operation(app_spec_id, tp_id, operation_id, done, cnt, orderby)VALUES(1, 2, 6, 0, 200, 3);
SELECT (so.price*so.cnt_gds)::t_money as price, so.id_stock_out FROM stk_stocks.spec_out so where so.id_gds = 20 and id_app_spec=1;
UPDATE stk_stocks.spec_out SET accept=true WHERE id_app_spec=1;
UPDATE mnf_app.app_spec SET state=2, gds_price=13620 WHERE id=1;
\echo PASS Form47 Form57

-- ===== Form11: shift record entry on line 1 ==============================
SELECT sum(as1.cnt-as1.done) as cnt_done, sum(as1.cnt) as sum_all, sum(as1.done) as done, id_ii, ii.marka as ii_s_caption, m.s_identification as msm_s_caption, format('%s - %s %s'::text, ii.marka, sum(as1.cnt-as1.done), m.s_identification) AS s_full_caption FROM mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, cmn_msm.msm m where id_ii = ii.id and m.id = ii.id_msm and as1.state=2 group by id_ii, ii.marka, m.s_identification;
SELECT as1.id_app_doc, as1.id as id_app_spec, (as1.cnt-as1.done) as cnt_done, (as1.cnt) as sum_all, (as1.done) as done, id_ii, ii.marka as ii_s_caption, m.s_identification as msm_s_caption, format('%s - %s %s, ЗВП №%s от %s'::text, ii.marka, (as1.cnt-as1.done), m.s_identification, ad.id, to_char(ad.d_date, 'dd.mm.yyyy')) AS s_full_caption from mnf_app.app_doc ad, mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, cmn_msm.msm m where id_ii = ii.id and m.id = ii.id_msm and as1.state=2 and ad.id=as1.id_app_doc and ii.id=41;
select to2.*,ot.s_caption as vid_oper, o.price from mnf_proc_tech.tp_operation to2 left join mnf_operation.operation o on o.id=to2.operation_id left join mnf_operation.operation_type ot on ot.id = o.id_type where to2.app_spec_id =1 and to2.cnt> to2.done order by to2.orderby;
select o.*, ii.marka, ii.id as id_gds, (select ii1.massa*50 from cmn_inventory_items.inventory_items ii1 where ii1.id = pt.id_inventory_items) as massa from mnf_operation.operation o, mnf_proc_tech.proc_tech pt, cmn_inventory_items.inventory_items ii where o.id_proc_tech = pt.id and o.id = 4 and ii.id = pt.id_gds;
insert into accounts_dep.SMENA(w_id, i_id, o_id, cena, kol_vo, brak, data, smena, color, time, vvod,ok, prize, id_doc, id_doc_item, f_gds_qty_use, id_gds_use, id_cons_use) values(10, 41, 4, 6.5,50, 2, to_date('11.12.2026', 'DD.MM.YYYY HH24:MI:SS'), 1, 0, 8, now(), 'no', 0, 1, 1, 0, 10, 0) returning id \gset smena_
select max(id) as max_id, w_id from accounts_dep.SMENA group by w_id;
-- timesheet: no row yet, then the row exists
select count(w_id) as cnt from accounts_dep.h_tabel where w_id=10 and smena=1 and month=12 and year=2026;
select sum(time) as tim from accounts_dep.smena where w_id=10 and smena=1 and data=to_date('11.12.2026', 'DD.MM.YYYY') group by w_id, smena, data;
insert into accounts_dep.h_tabel(smena, w_id, month, year, d11) values(1, 10, 12, 2026, 8);
update accounts_dep.h_tabel set d11=8 where w_id=10 and smena=1 and month=12 and year=2026;
select person_temp.id ,person.s_caption as s_caption from accounts_dep.person_temp person_temp inner join cmn_contractor.person person on person.id = person_temp.id_person where person_temp.id_smena = :smena_id;
select id from mnf_app.app_spec where id = 1 for update;
select accounts_dep.h_tabel_refresh(10, 1, to_date('11.12.2026', 'DD.MM.YYYY'));
UPDATE mnf_app.app_spec SET done=done+50 WHERE id=1;
UPDATE mnf_proc_tech.tp_operation SET done=done+50 WHERE app_spec_id=1 and tp_id=2 and operation_id=4;
SELECT sum(as1.cnt-as1.done) as cnt_done FROM mnf_app.app_spec as1 where id = 1;
select to2.*,ot.s_caption, o.price from mnf_proc_tech.tp_operation to2 left join mnf_operation.operation o on o.id=to2.operation_id left join mnf_operation.operation_type ot on ot.id = o.id_type where to2.app_spec_id =1 and to2.cnt> to2.done order by to2.orderby;
UPDATE mnf_app.app_spec SET done=0 WHERE id=1;
select id from stk_stocks.stock where id in (1) order by id for update;
UPDATE stk_stocks.stock SET reserve=reserve-30, count=count-30 WHERE id=1;
-- a part of a unit stays a part of it on the operation too
UPDATE mnf_proc_tech.tp_operation SET done=done+2.5 WHERE app_spec_id=1 and tp_id=2 and operation_id=5;
-- brigade: add, remove, add again, divide; "Выход" discards what is left
insert into accounts_dep.person_temp(id_smena, id_person) values(:smena_id,9);
delete from accounts_dep.person_temp where id=(select max(id) from accounts_dep.person_temp);
insert into accounts_dep.person_temp(id_smena, id_person) values(:smena_id,11);
select accounts_dep.divide_between_person(:smena_id);
delete from accounts_dep.person_temp where id_smena = :smena_id;
-- changing the record (mode 2)
SELECT as1.id_app_doc, as1.id as id_app_spec, (as1.cnt-as1.done) as cnt_done, (as1.cnt) as sum_all, (as1.done) as done, id_ii, ii.marka as ii_s_caption, m.s_identification as msm_s_caption, format('%s - %s %s'::text, ii.marka, (s.kol_vo), m.s_identification) AS s_full_caption, as1.cnt-as1.done+s.kol_vo as f_qty_need from mnf_app.app_doc ad, mnf_app.app_spec as1, cmn_inventory_items.inventory_items ii, cmn_msm.msm m, accounts_dep.smena s where id_ii = ii.id and m.id = ii.id_msm and ad.id=as1.id_app_doc and as1.id = s.id_doc_item and ii.id=s.i_id and as1.id_app_doc = s.id_doc and s.id = :smena_id;
select format('Заявка № %s от %s', doc.id::varchar, to_char(doc.d_date, 'dd.mm.yyyy')) as s_full_caption, doc.id as id_app_spec, smena.i_id from accounts_dep.smena smena inner join mnf_app.app_doc doc on doc.id = smena.id_doc where smena.id=:smena_id;
select w_id, data, smena, ok from accounts_dep.smena where id=:smena_id for update;
update accounts_dep.SMENA set w_id=10, time=9, data=to_date('12.12.2026', 'DD.MM.YYYY'), brak=1, vvod=now() where id=:smena_id;
select accounts_dep.h_tabel_refresh(10, 1, to_date('11.12.2026', 'DD.MM.YYYY'));
select accounts_dep.h_tabel_refresh(10, 1, to_date('12.12.2026', 'DD.MM.YYYY'));
-- the last operation done: the line is produced
UPDATE mnf_app.app_spec SET state=3 WHERE id=1;
\echo PASS Form11

-- ===== Form45: production board (shift lists, OK = 'ta') ================
select smena.id, smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, smena.cena,person.s_caption fio, ii1.marka, ot.s_caption vid_oper, (SELECT (CASE id_state WHEN 0 THEN 'Готовая продукция' ELSE 'Заготовки' END)) as nmn, o.id, smena.kol_vo, smena.brak, round((kol_vo::numeric-brak::numeric)*smena.cena::numeric, 2) as summa, smena.prize,time, smena.ok, date(vvod) as vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, smena.id_cons_use, ii.marka as s_caption_color from cmn_contractor.person person,cmn_inventory_items.inventory_items ii1, mnf_operation.operation o,accounts_dep.smena, mnf_operation.operation_type ot, mnf_app.app_spec as2, cmn_inventory_items.inventory_items ii where smena.i_id=ii1.id and smena.o_id=o.id and ii.id = as2.id_ral and as2.id_ii = ii1.id and as2.id=smena.id_doc_item and o.id_type=ot.id and smena.smena=1 and smena.data='11.12.2026' and ok!='ta' and smena.w_id= person.id order by ii1.marka, fio,ot.s_caption, o.id;
select smena.id, smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, smena.cena,person.s_caption fio, ii1.marka, ot.s_caption vid_oper, (SELECT (CASE id_state WHEN 0 THEN 'Готовая продукция' ELSE 'Заготовки' END)) as nmn, o.id, smena.kol_vo, smena.brak, round((kol_vo::numeric-brak::numeric)*smena.cena::numeric, 2) as summa, smena.prize,time, smena.ok, date(vvod) as vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, smena.id_cons_use, ii.marka as s_caption_color from cmn_contractor.person person,cmn_inventory_items.inventory_items ii1, mnf_operation.operation o,accounts_dep.smena, mnf_operation.operation_type ot, mnf_app.app_spec as2, cmn_inventory_items.inventory_items ii where smena.i_id=ii1.id and smena.o_id=o.id and ii.id = as2.id_ral and as2.id_ii = ii1.id and as2.id=smena.id_doc_item and o.id_type=ot.id and smena.smena=2 and smena.data='11.12.2026' and ok!='ta' and smena.w_id= person.id order by ii1.marka, fio,ot.s_caption, o.id;
select smena.id, smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, smena.cena,person.s_caption fio, ii1.marka, ot.s_caption vid_oper, (SELECT (CASE id_state WHEN 0 THEN 'Готовая продукция' ELSE 'Заготовки' END)) as nmn, o.id, smena.kol_vo, smena.brak, round((kol_vo::numeric-brak::numeric)*smena.cena::numeric, 2) as summa, smena.prize,time, smena.ok, date(vvod) as vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, smena.id_cons_use, ii.marka as s_caption_color from cmn_contractor.person person,cmn_inventory_items.inventory_items ii1, mnf_operation.operation o,accounts_dep.smena, mnf_operation.operation_type ot, mnf_app.app_spec as2, cmn_inventory_items.inventory_items ii where smena.i_id=ii1.id and smena.o_id=o.id and ii.id = as2.id_ral and as2.id_ii = ii1.id and as2.id=smena.id_doc_item and o.id_type=ot.id and smena.smena=3 and smena.data='11.12.2026' and ok!='ta' and smena.w_id= person.id order by ii1.marka, fio,ot.s_caption, o.id;
select smena.id, smena.data, smena.smena, smena.i_id, smena.o_id, smena.w_id, smena.cena,person.s_caption fio, ii1.marka, ot.s_caption vid_oper, (SELECT (CASE id_state WHEN 0 THEN 'Готовая продукция' ELSE 'Заготовки' END)) as nmn, o.id, smena.kol_vo, smena.brak, round((kol_vo::numeric-brak::numeric)*smena.cena::numeric, 2) as summa, smena.prize,time, smena.ok, date(vvod) as vvod, smena.id_doc, smena.id_doc_item, smena.f_gds_qty_use, smena.id_gds_use, smena.id_cons_use, ii.marka as s_caption_color from cmn_contractor.person person,cmn_inventory_items.inventory_items ii1, mnf_operation.operation o,accounts_dep.smena, mnf_operation.operation_type ot, mnf_app.app_spec as2, cmn_inventory_items.inventory_items ii where smena.i_id=ii1.id and smena.o_id=o.id and ii.id = as2.id_ral and as2.id_ii = ii1.id and as2.id=smena.id_doc_item and o.id_type=ot.id and smena.smena=4 and smena.data='11.12.2026' and ok!='ta' and smena.w_id= person.id order by ii1.marka, fio,ot.s_caption, o.id;
\echo PASS Form45

-- ===== Form50/Form51/Form54/Form53: finished goods ======================
select s.*, (s.count - s.reserve) as balance, ii.marka as ii_caption, d.s_caption d_caption from stk_stocks.stock s, cmn_inventory_items.inventory_items ii, cmn_department.department d where s.id_ii = ii.id and s.id_stock =d.id and s.count>0 and (d."type" =0 or d."type" =1);
SELECT s_caption, s_type, id FROM cmn_department.department d where d.type =-1;
SELECT s_caption, s_type, id FROM cmn_department.department d where d.type =0 or d.type=1;
INSERT INTO stk_stocks.stock_in (date_in, id_accomp_doc, id_jur_pers, id_department)VALUES('11.12.2026', 0, 5, 7);
select max(id) as fg_order from stk_stocks.stock_in \gset
select si.*, d.s_caption as dep_caption, d1.s_caption as jp_caption from stk_stocks.stock_in si, cmn_department.department d, cmn_department.department d1 where si.id_department = d.id and si.id_jur_pers = d1.id and (d."type" =0 or d."type" =1) order by si.id DESC;
select count(si.id) as cnt from stk_stocks.spec_in si where si.id_stock_in = :fg_order and si.accept=true;
select ii.marka, si.*, (si.price/nullif(si.cnt_gds, 0))::t_money as one_price, m.s_identification as msm_caption, as2.id_app_doc, case when si.accept then 'ok' else 'no' end as plus from stk_stocks.spec_in si, cmn_inventory_items.inventory_items ii, cmn_msm.msm m, mnf_app.app_spec as2 where si.id_gds = ii.id and si.id_msm = m.id and as2.id = si.id_app_spec and si.id_stock_in = :fg_order order by ii.marka;
select as2.*, ii.marka, ii2.marka as ral_s_caption, (select sum(s.cena*s.kol_vo)::t_money from accounts_dep.smena s where s.i_id=as2.id_ii and s.id_doc_item=as2.id)::t_money as job_price_s, (as2.job_price + as2.gds_price)::t_money as one_price, case when as2.accept_stock=1 then '+' else '-' end as plus from mnf_app.app_spec as2, cmn_inventory_items.inventory_items ii, cmn_inventory_items.inventory_items ii2 where as2.state = 3 and ii.id=as2.id_ii and accept_stock<>2 and ii2.id = as2.id_ral order by ii.marka, id_app_doc;
UPDATE mnf_app.app_spec SET accept_stock=1, job_price=325 where id=1;
UPDATE mnf_app.app_spec SET accept_stock=0, job_price=0 where id=1;
UPDATE mnf_app.app_spec as2 SET accept_stock=1, job_price=coalesce((select sum(s.cena*s.kol_vo)::t_money from accounts_dep.smena s where s.i_id=as2.id_ii and s.id_doc_item=as2.id), 0) where as2.state=3 and as2.accept_stock=0 and as2.id in (8, 31);
select price as price,job_price as job_price, gds_price as gds_price, sum(count) as cnt from stk_stocks.stock s where id_ii=41 group by s.price, s.job_price, s.gds_price;
INSERT INTO stk_stocks.spec_in(id_gds, id_stock_in, id_msm, cnt_gds, price, id_app_spec, accept) VALUES(41, :fg_order, 4, 200, 13945, 1, true);
select count(id) as cnt from stk_stocks.stock s where id_stock = 7 and s.id_ii = 41;
UPDATE stk_stocks.stock SET count=count+200, price=65.38, job_price=8.2, gds_price=57.18 WHERE id_stock=7 AND id_ii=41;
INSERT INTO stk_stocks.stock (id_stock, id_ii, count, price, job_price, gds_price)VALUES(8, 41, 5, 65.38, 8.2, 57.18);
UPDATE stk_stocks.stock SET price=65.38, job_price=8.2, gds_price=57.18 WHERE id_ii=41;
UPDATE cmn_inventory_items.inventory_items set cost_price = 65.38 WHERE id=41;
UPDATE mnf_app.app_spec SET accept_stock=2, id_stock_in=:fg_order where id=1;
UPDATE accounts_dep.smena SET ok='ok' where id_doc_item=1;
INSERT INTO stk_stocks.stock_in (date_in, id_accomp_doc, id_jur_pers, id_department)VALUES('11.12.2026', 0, 5, 8);
delete from stk_stocks.stock_in where id=(select max(id) from stk_stocks.stock_in);
\echo PASS Form50 Form51 Form54 Form53

-- ===== Form80/Form81/Form82/Form83: shipments ===========================
select sh.*, jp.s_full_caption as jp_caption, d.s_caption as dep_caption, (select coalesce(sum(ss.cnt * ss.price), 0) from stk_stocks.shipment_spec ss where ss.id_shipment = sh.id)::t_money as summa from stk_stocks.shipment sh join cmn_contractor.jur_person jp on jp.id = sh.id_jur_person join cmn_department.department d on d.id = sh.id_department order by sh.id desc;
select ss.*, ii.marka, m.s_identification as msm_caption, (ss.cnt * ss.price)::t_money as summa from stk_stocks.shipment_spec ss join cmn_inventory_items.inventory_items ii on ii.id = ss.id_ii left join cmn_msm.msm m on m.id = ii.id_msm where ss.id_shipment = 1 order by ii.marka, ss.id;
select ad.id, '№ ' || ad.id || ', ' || jp.s_caption as s_caption, jp.s_full_caption from mnf_app.app_doc ad join cmn_contractor.jur_person jp on jp.id = ad.id_jur_person where ad.id_app_spec = 0 and exists (select 1 from mnf_app.app_spec as2 where as2.id_app_doc = ad.id and as2.accept_stock = 2 and (select coalesce(sum(si.cnt_gds), 0) from stk_stocks.spec_in si where si.id_app_spec = as2.id and si.accept) > (select coalesce(sum(ss.cnt), 0) from stk_stocks.shipment_spec ss where ss.id_app_spec = as2.id)) order by ad.id desc;
SELECT s_caption, s_type, id FROM cmn_department.department d where d.type =0 or d.type=1;
with w as (INSERT INTO stk_stocks.shipment (date_out, id_app_doc, id_jur_person, id_department) SELECT '11.12.2026', ad.id, ad.id_jur_person, 7 FROM mnf_app.app_doc ad WHERE ad.id_jur_person IS NOT NULL AND ad.id = 6 returning id) select id as new_shipment from w \gset
select as2.id, ii.marka || ', строка ' || as2.id as s_caption, l.taken - l.shipped as left_cnt, coalesce((select s.count - s.reserve from stk_stocks.stock s where s.id_ii = as2.id_ii and s.id_stock = 7), 0) as free from mnf_app.app_spec as2 join cmn_inventory_items.inventory_items ii on ii.id = as2.id_ii cross join lateral (select (select coalesce(sum(si.cnt_gds), 0) from stk_stocks.spec_in si where si.id_app_spec = as2.id and si.accept) as taken, (select coalesce(sum(ss.cnt), 0) from stk_stocks.shipment_spec ss where ss.id_app_spec = as2.id) as shipped) l where as2.id_app_doc = 6 and as2.accept_stock = 2 and l.taken > l.shipped order by ii.marka, as2.id;
select id_department, id_app_doc from stk_stocks.shipment where id = :new_shipment for share;
select id_ii from mnf_app.app_spec where id = 30 and id_app_doc = 6 and accept_stock = 2 for update;
select id from stk_stocks.stock where id_ii = 44 order by id for update;
select l.left, l.left >= 5 as fits_line, coalesce(s.count - s.reserve, 0) as free, coalesce(s.count - s.reserve, 0) >= 5 as fits, s.id, s.price from (select (select coalesce(sum(si.cnt_gds), 0) from stk_stocks.spec_in si where si.id_app_spec = 30 and si.accept) - (select coalesce(sum(ss.cnt), 0) from stk_stocks.shipment_spec ss where ss.id_app_spec = 30) as left) l left join stk_stocks.stock s on s.id_ii = 44 and s.id_stock = 7;
INSERT INTO stk_stocks.shipment_spec (id_shipment, id_app_spec, id_ii, cnt, price) VALUES (:new_shipment, 30, 44, 5, 310);
UPDATE stk_stocks.stock SET count = count - 5 WHERE id = 18;
select id from stk_stocks.shipment where id = :new_shipment for update;
select id from stk_stocks.shipment_spec where id_shipment = :new_shipment order by id for update;
select id from stk_stocks.stock where id_ii in (select id_ii from stk_stocks.shipment_spec where id_shipment = :new_shipment) order by id for update;
INSERT INTO stk_stocks.stock (id_stock, id_ii, count, price) SELECT 7, id_ii, sum(cnt), max(price) from stk_stocks.shipment_spec where id_shipment = :new_shipment group by id_ii ON CONFLICT (id_stock, id_ii) DO UPDATE SET count = stk_stocks.stock.count + EXCLUDED.count;
delete from stk_stocks.shipment where id = :new_shipment;
\echo PASS Form80 Form81 Form82 Form83

-- ===== Form55: "Очистить работы" on line 2 ===============================
UPDATE mnf_app.app_spec SET done=0, state=2 WHERE id=2;
SELECT pt.*, s.price, ii.marka, ii.id_type 
FROM mnf_proc_tech.proc_tech pt
left join stk_stocks.stock s on  s.id_ii = pt.id_gds
left join cmn_inventory_items.inventory_items ii on  ii.id=pt.id_gds
where pt.id_inventory_items =42;
UPDATE mnf_proc_tech.tp_operation SET done=0 WHERE app_spec_id=2 and tp_id=3;
UPDATE stk_stocks.stock SET reserve=reserve+20, count=count+20 WHERE id_ii=13;
UPDATE stk_stocks.stock SET reserve=reserve+0, count=count+0 WHERE id_ii=0;
SELECT s.* 
FROM accounts_dep.smena s  
where s.id_doc_item = 2;
-- the timesheet correction is the client's own statement; this is its shape
update accounts_dep.h_tabel set d11=greatest(d11-8, 0) where w_id=10 and smena=1 and month=12 and year=2026;
delete from accounts_dep.smena where id_doc_item=2;
\echo PASS Form55-clear

-- ===== Form36/Form37/Form39/Form38/Form40: raw-materials receipts =======
select count(si.id) as cnt from stk_stocks.spec_in si where si.id_stock_in = 4 and si.accept=true;
select jp.* from cmn_contractor.jur_person jp;
SELECT s_caption, s_type, id FROM cmn_department.department d where d.type =2;
INSERT INTO stk_stocks.stock_in (date_in, id_accomp_doc, id_jur_pers, id_department)VALUES('11.12.2026', '0', 6, 9);
UPDATE stk_stocks.stock_in SET id_jur_pers=7, id_accomp_doc='5512', date_in='10.12.2026', id_department=9 where id=(select max(id) from stk_stocks.stock_in);
select ii.marka, si.*, (si.price*si.cnt_gds) as summa, m.s_identification as msm_caption, case when si.accept then 'ok' else 'no' end as plus from stk_stocks.spec_in si, cmn_inventory_items.inventory_items ii, cmn_msm.msm m where si.id_gds = ii.id and si.id_msm = m.id and si.id_stock_in = 4 order by ii.marka;
SELECT os.s_caption as s_type, ii.marka, massa, width, ral, ral_cons, thick, ii.id, id_nom,  n.s_caption s_nom, ii.id_type, ii.id_msm, (select count(pt.id) from  mnf_proc_tech.proc_tech pt where pt.id_inventory_items = ii.id) as tp_cnt, (CASE ral WHEN true THEN '+' END) as s_ral, m.s_identification, n.s_caption, NULL as s_caption_gds, 0::t_id as id_gds, 0.0 as cost_price FROM cmn_inventory_items.inventory_items ii left join cmn_inventory_items.nomenclature n on  ii.id_nom = n.id left join cmn_msm.msm m on ii.id_msm = m.id left join mnf_operation.operation_state os on os.id = ii.id_type where ii.id_type != 1  order by ii.marka;
INSERT INTO stk_stocks.spec_in(id_gds, id_stock_in, id_msm, cnt_gds, price) VALUES(11, (select max(id) from stk_stocks.stock_in), 1, 12.5, 91.5);
delete from stk_stocks.spec_in where id=(select max(id) from stk_stocks.spec_in);
delete from stk_stocks.stock_in where id=(select max(id) from stk_stocks.stock_in);
-- accept line 9 (item 10 into warehouse 9, which holds it)
select count(id) as cnt from stk_stocks.stock s where id_stock = 9 and s.id_ii = 10;
select price as price,job_price as job_price, gds_price as gds_price, sum(count) as cnt from stk_stocks.stock s where id_ii=10 group by s.price, s.job_price, s.gds_price;
UPDATE stk_stocks.stock SET count=count+200, price=78.7755102040816 WHERE id_stock=9 AND id_ii=10;
UPDATE stk_stocks.spec_in SET accept=true WHERE id=9;
UPDATE stk_stocks.stock SET price=78.7755102040816 WHERE id_ii=10;
UPDATE cmn_inventory_items.inventory_items set cost_price = 78.7755102040816 WHERE id=10;
-- accept line 10 (bolts: no stock row yet)
INSERT INTO stk_stocks.stock (id_stock, id_ii, count, price)VALUES(9, 14, 500, 6.2);
UPDATE stk_stocks.spec_in SET accept=true WHERE id=10;
\echo PASS Form36 Form37 Form39 Form38 Form40

-- ===== Form59/Form60/Form61/Form62/Form65/Form63/Form66: supply ==========
select sum(as2.cnt*ii.massa) as all_gds_need, sum(as2.cnt*ii.massa)- (case (select sum(s.count) as sum_cnt from stk_stocks.stock s where s.id_ii = as2.id_gds) isnull when true then 0 else (select sum(s.count) as sum_cnt from stk_stocks.stock s where s.id_ii = as2.id_gds) end) as gds_need, ii2.marka, as2.id_gds, case (select sum(s.count) as sum_cnt from stk_stocks.stock s where s.id_ii = as2.id_gds) isnull when true then 0 else (select sum(s.count) as sum_cnt from stk_stocks.stock s where s.id_ii = as2.id_gds) end as gds_stk from mnf_app.app_spec as2, cmn_inventory_items.inventory_items ii, cmn_inventory_items.inventory_items ii2 where ii.id=as2.id_ii and ii2.id=as2.id_gds and ii2.id_type = 0 group by ii2.marka, as2.id_gds;
SELECT distinct pd.*, jp.s_full_caption s_jp_caption, p.s_caption s_person_caption, (select sum(ps.gds_price*ps.cnt) from stk_purchase.purchase_spec ps  where ps.id_purchase_doc = pd.id) as all_price FROM stk_purchase.purchase_doc pd left join cmn_contractor.jur_person jp on pd.id_jur_person = jp.id left join cmn_contractor.person p on pd.id_person = p.id  order by d_date desc;
UPDATE stk_purchase.purchase_doc SET id_jur_person=7 where id=:tube_doc;
INSERT INTO stk_purchase.purchase_doc( id_jur_person, id_person, d_in)VALUES(6, 4, '12.12.2026');
UPDATE stk_purchase.purchase_doc SET id_jur_person=6, id_person=4, d_in='14.12.2026' where id=(select max(id) from stk_purchase.purchase_doc);
select max(id) as new_pd from stk_purchase.purchase_doc \gset
SELECT count(ps.*) as cnt FROM stk_purchase.purchase_spec ps  where ps.id_gds =10 and ps.id_purchase_doc = :new_pd;
select ii.*, (CASE ii.ral WHEN true THEN 'Да' END) as s_ral, it.s_caption as s_type, n.s_caption as s_nom, s_identification, (select count(pt.id) from  mnf_proc_tech.proc_tech pt where pt.id_inventory_items = ii.id) as tp_cnt,pt2.id_gds, ii2.marka as s_caption_gds from cmn_inventory_items.inventory_items ii left join cmn_inventory_items.ii_type it on ii.id_type = it.id left join cmn_inventory_items.nomenclature n on ii.id_nom = n.id left join  cmn_msm.msm m on m.id = ii.id_msm left join mnf_proc_tech.proc_tech pt2 on ii.id=pt2.id_inventory_items left join cmn_inventory_items.inventory_items ii2 on ii2.id=pt2.id_gds where ii.id_type = 0 order by ii.marka;
INSERT INTO stk_purchase.purchase_spec(id_gds, cnt, id_purchase_doc, gds_price)VALUES(10, 250.5, :new_pd, 79.9);
INSERT INTO stk_purchase.purchase_spec(id_gds, cnt, id_purchase_doc, gds_price)VALUES(13, 40, :new_pd, 64);
SELECT ps.id, id_item as id_ii, ii.marka ii_s_caption, ii.id_msm, m.s_identification as msm_s_caption, cnt, id_purchase_doc, ps.state, ps.gds_price, case when ps.state=0 then 'Оформление' when ps.state=1 then 'Закупка' else 'На складе' end as s_state FROM stk_purchase.purchase_spec ps left join cmn_inventory_items.inventory_items ii on ps.id_gds = ii.id left join cmn_msm.msm m on m.id = ii.id_msm where ps.id_purchase_doc = :new_pd order by ii_s_caption;
UPDATE stk_purchase.purchase_spec SET gds_price=80.25 where id=(select max(id) from stk_purchase.purchase_spec);
UPDATE stk_purchase.purchase_spec SET state=1 WHERE id=(select max(id) from stk_purchase.purchase_spec);
UPDATE stk_purchase.purchase_spec SET state=0 WHERE id=(select max(id) from stk_purchase.purchase_spec);
delete from stk_purchase.purchase_spec where id=(select max(id) from stk_purchase.purchase_spec);
UPDATE stk_purchase.purchase_spec SET state=1 WHERE id=(select max(id) from stk_purchase.purchase_spec);
-- Form65, picker of lines being bought, from receipt order 4
SELECT ps.id, ps.id_gds as id_ii, ii.marka ii_s_caption, ii.id_msm, m.s_identification as msm_s_caption, cnt, id_purchase_doc, ps.state, ps.gds_price, case when ps.state=0 then 'Оформление' when ps.state=1 then 'Закупка' else 'На складе' end as s_state FROM stk_purchase.purchase_spec ps left join cmn_inventory_items.inventory_items ii on ps.id_gds = ii.id left join cmn_msm.msm m on m.id = ii.id_msm where state=1 order by ii_s_caption;
INSERT INTO stk_stocks.spec_in(id_gds, id_stock_in, id_msm, cnt_gds, price) VALUES(10, 4, 1, 250.5, 79.9);
UPDATE stk_purchase.purchase_spec SET state=2 WHERE id=(select max(id) from stk_purchase.purchase_spec);
delete from stk_purchase.purchase_doc where id=:new_pd;
\echo PASS Form59 Form60 Form61 Form62 Form65 Form63 Form66

-- ===== Form1: "Очистить базу" (last: it empties the working data) ========
RESET ROLE;
SET ROLE zorna_admin;
SELECT truncate_tables('mnf_app');
truncate table mnf_proc_tech.tp_operation;truncate table accounts_dep.smena;truncate table accounts_dep.h_tabel;truncate table accounts_dep.person_temp;SELECT truncate_tables('stk_stocks');SELECT truncate_tables('stk_purchase');update cmn_inventory_items.inventory_items set cost_price =0;
\echo PASS Form1-clear

ROLLBACK;
